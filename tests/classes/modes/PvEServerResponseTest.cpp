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
    for (int id : {999999, 999996, 999998, 100001, 100002}) addItem(id);
  }
  const GenericItem* row(int id) { return DBTableBase<ItemPrototype, int>::findByID(id); }
};

}  // namespace

TEST_F(PvEServerResponseTest, CurrenciesAroundTheItemsInServerOrder) {
  auto items = listed(R"({"drop": {"coin": 5, "drop": [{"id": 100002, "num": 2}, {"id": 100001, "num": 0}],
                                    "exp": 50, "gold": 30}})");
  std::vector<std::pair<const GenericItem*, int>> expected = {
      {row(999999), 30}, {row(999996), 50}, {row(100002), 2}, {row(100001), 0}, {row(999998), 5}};
  EXPECT_EQ(items, expected);
}

TEST_F(PvEServerResponseTest, ZeroCurrenciesAndUnknownIdsAreLeftOut) {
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
  Json::Reader().parse(R"({"gold": 9, "drop": [{"id": 100001, "num": 3}]})", drop);
  auto items = PvEServerResponse().getItemsFromJson(drop, false);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front().first, row(100001));
  EXPECT_EQ(items.front().second, 3);
}
