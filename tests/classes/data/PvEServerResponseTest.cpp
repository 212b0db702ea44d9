/*
 * Feeds literal JSON replies to PvEServerResponse and compares what its accessors return. The
 * fixture stores five item rows in the static item table before each test, so that dropped ids can
 * be resolved to row pointers. Replies pass through two helpers: one flattens the full drop list
 * into a vector, the other hands back the response object for direct calls. Malformed or absent
 * parts are expected to give neutral values, except for two accessors that must throw.
 */
#include "data/PvEServerResponse.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/ItemPrototype.h"

namespace {

// The id becomes both the table key and part of the name, so 100001 is stored as "Item_100001";
// the other members keep their defaults.
void addItem(int id) {
  ItemPrototype row;
  row.itemName = "Item_" + std::to_string(id);
  DBTableBase<ItemPrototype, int>::addData(id, row);
}

// (table key of the row, count) for each listed pair.
std::vector<std::pair<const GenericItem*, int>> listed(const std::string& reply) {
  // A non-void function cannot use ASSERT_TRUE, which returns without a value, so a parse error is
  // recorded and the helper goes on.
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(reply, v));
  PvEServerResponse view(v);
  auto items = view.getDroppedItemsAll();
  return {items.begin(), items.end()};
}

struct PvEServerResponseTest : ::testing::Test {
  void SetUp() override {
    // The first three ids are the rows the tests expect for gold, exp and coin, in that order; the
    // last two are ordinary items. 700001 is left out on purpose, as a test needs an id without a
    // row.
    for (int id : {999999, 999996, 999998, 100001, 100002}) addItem(id);
  }
  // Hands out the table's own pointer, so the comparisons with it check that the very same row was
  // returned, not an equal one.
  const GenericItem* row(int id) { return DBTableBase<ItemPrototype, int>::findByID(id); }
};

}  // namespace

TEST_F(PvEServerResponseTest, CurrenciesAroundTheItemsInServerOrder) {
  // Coin stands first in the text but must come out last: the order is gold, exp, the array's
  // items as sent, then coin. jsoncpp sorts object members by name, so this order cannot come from
  // walking the object. The item with num 0 stays in the list.
  auto items = listed(R"({"drop": {"coin": 5, "drop": [{"id": 100002, "num": 2}, {"id": 100001, "num": 0}],
                                    "exp": 50, "gold": 30}})");
  std::vector<std::pair<const GenericItem*, int>> expected = {
      {row(999999), 30}, {row(999996), 50}, {row(100002), 2}, {row(100001), 0}, {row(999998), 5}};
  EXPECT_EQ(items, expected);
}

TEST_F(PvEServerResponseTest, ZeroCurrenciesAndUnknownIdsAreLeftOut) {
  // A zero drops a currency but not an array entry: gold 0 and coin 0 vanish, while the entry for
  // 999999 with num 0 is kept. The id without a row and the text element are passed over without
  // ending the list.
  auto items = listed(R"({"drop": {"gold": 0, "exp": 50, "coin": 0,
                                    "drop": [{"id": 999999, "num": 0}, {"id": 700001, "num": 4}, "junk"]}})");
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
  // The argument is the drop object itself, not a whole reply, so an empty response can serve the
  // call. With false as second argument, the gold of 9 adds no entry and one item remains.
  Json::Reader().parse(R"({"gold": 9, "drop": [{"id": 100001, "num": 3}]})", drop);
  auto items = PvEServerResponse().getItemsFromJson(drop, false);
  // Must stop the test on a mismatch, since front() on an empty list is undefined.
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
  // Wrong types count as absent and are not converted: gold "9" reads as 0 and roleLv "x" as 0.
  // That case still has fight set, because fightMsg is an object whatever its members hold. In the
  // first case the item count is 1 although three currencies are present, as getDroppedItems
  // leaves them out.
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
    // A fightMsg of another type, such as [1], must come back as null and not as the array itself.
    if (!c.fight) {
      EXPECT_TRUE(view.getFightMsg().isNull()) << c.reply;
    }
  }
}

TEST_F(PvEServerResponseTest, FightMsgIsACopy) {
  Json::Value v;
  ASSERT_TRUE(Json::Reader().parse(R"({"fightMsg": {"reason": 3, "value": [[{"event": 5}]]}})", v));
  PvEServerResponse view(v);
  Json::Value fight = view.getFightMsg();
  // Writes to the returned value only; the next call must still read 3 from the response.
  fight["reason"] = 7;
  EXPECT_EQ(view.getFightMsg()["reason"].asInt(), 3);
  EXPECT_EQ(fight["value"], v["fightMsg"]["value"]);
}

namespace {

// The parsed value dies when this returns, so callers depend on the response keeping its own data.
PvEServerResponse view(const std::string& reply) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(reply, v)) << reply;
  return PvEServerResponse(v);
}

using IdList = PvEServerResponse::IdList;

}  // namespace

// Each text is "id;count", and both dropList and loginDayReward must read it alike. Empty pieces
// do not count: ";;4;5" gives 4 and 5, whereas "7;" and ";9" have one piece and are skipped.
// Pieces are read by their leading digits, so "12abc;x7" gives 12 and 0, and a count too large for
// int stops at 2147483647.
TEST_F(PvEServerResponseTest, IdListsReadBothPiecesAndSkipATextWithoutItsCount) {
  struct Case {
    const char* texts;
    IdList expected;
  } cases[] = {
      {R"(["300012;2", "100004;1"])", {{300012, 2}, {100004, 1}}},
      {R"(["7;", "8", "", ";9", 5, "10;3"])", {{10, 3}}},
      {R"([";;4;5", "12abc;x7", "-3;99999999999"])", {{4, 5}, {12, 0}, {-3, 2147483647}}},
      {R"("1;2")", {}},
  };
  for (const Case& c : cases) {
    // One operand of + has to be a std::string, as two character pointers cannot be joined.
    std::string texts = c.texts;
    EXPECT_EQ(view(R"({"drop": {"dropList": )" + texts + "}}").getDroppedList(), c.expected) << texts;
    EXPECT_EQ(view(R"({"loginDayReward": )" + texts + "}").getloginDailyRewards(), c.expected) << texts;
  }
}

TEST_F(PvEServerResponseTest, AReplyWithoutDropHasNeutralResults) {
  PvEServerResponse none = view(R"({"role": {"level": 2}})");
  EXPECT_TRUE(none.getDroppedList().empty());
  EXPECT_TRUE(none.getloginDailyRewards().empty());
  EXPECT_TRUE(none.getSweepRewards().empty());
  EXPECT_EQ(none.getStarPoint(), 0);
  EXPECT_EQ(view(R"({"starPoint": 3})").getStarPoint(), 3);
}

TEST_F(PvEServerResponseTest, TheRecipePieceIsTheFirstDroppedId) {
  // -1 means there is no first element to read; 0 means the first element exists but has no id.
  // With two elements the second is ignored.
  struct Case {
    const char* reply;
    int id;
  } cases[] = {
      {R"({"role": {}})", -1},
      {R"({"drop": {"gold": 3}})", -1},
      {R"({"drop": {"drop": []}})", -1},
      {R"({"drop": {"drop": [{"id": 300021, "num": 1}, {"id": 300022, "num": 1}]}})", 300021},
      {R"({"drop": {"drop": [{"num": 1}]}})", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(view(c.reply).getDroppedRecipeDebrisId(), c.id) << c.reply;
}

// Reasons 3 and 15 are both "Gank" and 4 is "Farm", but only 15 is also a world grass battle. Any
// reason outside these, or none, must make the type accessor throw.
TEST_F(PvEServerResponseTest, RandomEventReasons) {
  struct Case {
    const char* reply;
    bool randomEvent, worldGrass;
    const char* type;  // null: throws
  } cases[] = {
      {R"({"fightMsg": {"reason": 3}})", true, false, "Gank"},
      {R"({"fightMsg": {"reason": 4}})", true, false, "Farm"},
      {R"({"fightMsg": {"reason": 15}})", true, true, "Gank"},
      {R"({"fightMsg": {"reason": 2}})", false, false, nullptr},
      {R"({"fightMsg": {}})", false, false, nullptr},
      {R"({"drop": {}})", false, false, nullptr},
  };
  for (const Case& c : cases) {
    PvEServerResponse r = view(c.reply);
    EXPECT_EQ(r.isRandomEventBattle(), c.randomEvent) << c.reply;
    EXPECT_EQ(r.isWorldGrassRandomEventBattle(), c.worldGrass) << c.reply;
    if (c.type) {
      EXPECT_EQ(r.getRandomEventType(), c.type) << c.reply;
    } else {
      // The accessor throws a plain std::string, which a handler for std::exception would not
      // catch. ADD_FAILURE is reached only if nothing was thrown.
      try {
        r.getRandomEventType();
        ADD_FAILURE() << c.reply;
      } catch (const std::string& text) {
        EXPECT_EQ(text, "Cannot determine random event type");
      }
    }
  }
}

TEST_F(PvEServerResponseTest, TheAmbusherComesFromTargetRole) {
  RobPlayer ambusher = view(R"({"targetRole": {"roleId": 5, "roleName": "Ann", "serverId": 2}})").getGankOpponent();
  EXPECT_EQ(ambusher.getRoleId(), 5);
  EXPECT_EQ(ambusher.getRoleName(), "2区 Ann");
  try {
    // A gank reason alone is not enough: without targetRole the call throws, here a
    // std::logic_error.
    view(R"({"fightMsg": {"reason": 3}})").getGankOpponent();
    ADD_FAILURE() << "no targetRole";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Cannot find targetRole in gank event");
  }
}

TEST_F(PvEServerResponseTest, SweepRewardsAreOrderedByNumericKey) {
  // Sorted as text the keys would run "10", "1091", "2", "2091", so the expected order proves they
  // are compared as numbers. The empty round "2" is kept, and each checked round is wrapped in a
  // "drop" member, giving it the shape of a reply.
  PvEServerResponse r = view(R"({"dropMap": {"2091": {"gold": 5}, "1091": {"exp": 7}, "10": {"gold": 1}, "2": {}}})");
  PvEServerResponse::SweepRewards rewards = r.getSweepRewards();
  std::vector<int> keys;
  for (const auto& [key, round] : rewards) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<int>{2, 10, 1091, 2091}));
  EXPECT_EQ(rewards[1091].getMemberNames(), (std::vector<std::string>{"drop"}));
  EXPECT_EQ(rewards[1091]["drop"]["exp"].asInt(), 7);
  EXPECT_EQ(rewards[2091]["drop"]["gold"].asInt(), 5);
}
