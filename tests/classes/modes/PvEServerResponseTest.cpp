/*
 * Parses small JSON replies, wraps them in PvEServerResponse and compares what the view reads with
 * rows of the shared item table. SetUp() registers the rows first, because drops are resolved to
 * table rows by id. The malformed replies pin down the fallbacks: empty lists, zeros, empty names
 * and a null fight message.
 */
#include "modes/PvEServerResponse.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>
#include <utility>
#include <vector>

#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/ItemPrototype.h"

namespace {

void addItem(int id) {
  ItemPrototype row;
  row.itemName = "Item_" + std::to_string(id);
  DBTableBase<ItemPrototype, int>::addData(id, row);
}

// (table key of the row, count) for each listed pair.
std::vector<std::pair<const GenericItem*, int>> listed(const std::string& reply) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(reply, v));
  PvEServerResponse view(v);
  auto items = view.getDroppedItemsAll();
  return {items.begin(), items.end()};
}

struct PvEServerResponseTest : ::testing::Test {
  void SetUp() override {
    // These ids are the ones the tests can resolve; 700001 is left unregistered for the unknown-id
    // case.
    for (int id : {999999, 999996, 999998, 100001, 100002}) addItem(id);
  }
  // Expected pairs hold this pointer, so the comparisons are by identity: a listed item must point
  // to the table's row, and an equal copy would not match.
  const GenericItem* row(int id) { return DBTableBase<ItemPrototype, int>::findByID(id); }
};

}  // namespace

TEST_F(PvEServerResponseTest, CurrenciesAroundTheItemsInServerOrder) {
  auto items = listed(R"({"drop": {"coin": 5, "drop": [{"id": 100002, "num": 2}, {"id": 100001, "num": 0}],
                                    "exp": 50, "gold": 30}})");
  // Gold 30 comes first as 999999, then exp 50 as 999996, the drop array in its own order, and
  // coin 5 last as 999998. An array entry with num 0 stays in the list.
  std::vector<std::pair<const GenericItem*, int>> expected = {
      {row(999999), 30}, {row(999996), 50}, {row(100002), 2}, {row(100001), 0}, {row(999998), 5}};
  EXPECT_EQ(items, expected);
}

TEST_F(PvEServerResponseTest, ZeroCurrenciesAndUnknownIdsAreLeftOut) {
  auto items = listed(R"({"drop": {"gold": 0, "exp": 50, "coin": 0,
                                    "drop": [{"id": 999999, "num": 0}, {"id": 700001, "num": 4}, "junk"]}})");
  // Zero gold and coin add no entry, yet 999999 is still listed with 0 because it stands in the
  // drop array. The entry without a table row and the plain string are skipped.
  std::vector<std::pair<const GenericItem*, int>> expected = {{row(999996), 50}, {row(999999), 0}};
  EXPECT_EQ(items, expected);
}

TEST_F(PvEServerResponseTest, NoDropGivesAnEmptyList) {
  EXPECT_TRUE(listed(R"({"role": {"level": 3}})").empty());
  EXPECT_TRUE(listed(R"({"drop": [1, 2]})").empty());
  EXPECT_TRUE(listed(R"([1])").empty());
  EXPECT_TRUE(PvEServerResponse().getDroppedItemsAll().empty());
}

TEST_F(PvEServerResponseTest, ItemsOfAnyDropObjectWithoutCurrencies) {
  Json::Value drop;
  Json::Reader().parse(R"({"gold": 9, "drop": [{"id": 100001, "num": 3}]})", drop);
  // The argument is the inner drop object, not a whole reply; passing false keeps gold 9 out of
  // the result.
  auto items = PvEServerResponse().getItemsFromJson(drop, false);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front().first, row(100001));
  EXPECT_EQ(items.front().second, 3);
}

TEST_F(PvEServerResponseTest, DropAndFightAccessors) {
  struct Case {
    const char* reply;
    int gold, exp;
    std::size_t items;
    const char* name;
    int level;
    bool fight;
  };
  // A value of the wrong type reads as the default even where it could be converted: gold "9"
  // gives 0. A fightMsg object counts as a fight whatever its fields hold, while an array does
  // not.
  for (const Case& c : {
           Case{R"({"drop": {"gold": 30, "exp": 5, "coin": 2, "drop": [{"id": 100001, "num": 1}]},
                    "fightMsg": {"roleName": "Orla", "roleLv": 12, "isWin": 1}})",
                30, 5, 1, "Orla", 12, true},
           Case{R"({})", 0, 0, 0, "", 0, false},
           Case{R"({"drop": 3, "fightMsg": [1]})", 0, 0, 0, "", 0, false},
           Case{R"({"drop": {"gold": "9"}, "fightMsg": {"roleName": 4, "roleLv": "x"}})", 0, 0, 0, "", 0, true},
           Case{R"([1])", 0, 0, 0, "", 0, false},
       }) {
    Json::Value v;
    ASSERT_TRUE(Json::Reader().parse(c.reply, v)) << c.reply;
    PvEServerResponse view(v);
    EXPECT_EQ(view.getDroppedGold(), c.gold) << c.reply;
    EXPECT_EQ(view.getDroppedExp(), c.exp) << c.reply;
    EXPECT_EQ(view.getDroppedItems().size(), c.items) << c.reply;
    EXPECT_EQ(view.getOpponentName(), c.name) << c.reply;
    EXPECT_EQ(view.getOpponentLevel(), c.level) << c.reply;
    EXPECT_EQ(view.getFightMsg().isObject(), c.fight) << c.reply;
    if (!c.fight) EXPECT_TRUE(view.getFightMsg().isNull()) << c.reply;
  }
}

TEST_F(PvEServerResponseTest, FightMsgIsACopy) {
  Json::Value v;
  ASSERT_TRUE(Json::Reader().parse(R"({"fightMsg": {"reason": 3, "value": [[{"event": 5}]]}})", v));
  PvEServerResponse view(v);
  Json::Value fight = view.getFightMsg();
  fight["reason"] = 7;
  EXPECT_EQ(view.getFightMsg()["reason"].asInt(), 3);
  EXPECT_EQ(fight["value"], v["fightMsg"]["value"]);
}
