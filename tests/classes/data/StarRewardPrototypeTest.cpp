/*
 * Checks how a reward text becomes number pairs and how rows are found by region and condition.
 * Rows come from inline JSON through the helpers of TableFixture.
 */
#include "data/StarRewardPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

}  // namespace

// Pieces are split at the bar and each needs two numbers: in the last case "100001" has no second
// number and is dropped, while "999998,5" after it is still read.
TEST(StarRewardPrototype, RewardTextGivesPairsInTextOrder) {
  const std::pair<const char*, Pairs> cases[] = {
      {R"({"reward": "100001,2|999999,500"})", {{100001, 2}, {999999, 500}}},
      {R"({"reward": ""})", {}},
      {R"({"reward": "100001|999998,5"})", {{999998, 5}}},
  };
  for (const auto& [json, pairs] : cases) {
    auto row = readRow<StarRewardPrototype>(json);
    ASSERT_TRUE(row) << json;
    EXPECT_EQ(row->rewards, pairs) << json;
  }
}

TEST(StarRewardPrototype, LookUpsTakeTheLowestMatchingId) {
  // Id 9 stands before id 4 for the same region and condition, so taking the first row in input
  // order would fail. Id 2 belongs to region 3 and catches a search that ignores the region.
  fillTable<StarRewardPrototype>(parseRapid(
      R"([{"iD": 9, "regionid": 1, "condition": 10, "reward": ""},
          {"iD": 4, "regionid": 1, "condition": 10, "reward": ""},
          {"iD": 6, "regionid": 2, "condition": 20, "reward": ""},
          {"iD": 2, "regionid": 3, "condition": 5, "reward": ""}])"));
  EXPECT_EQ(StarRewardPrototype::findStarReward(1, 10)->getId(), 4);
  EXPECT_EQ(StarRewardPrototype::findStarReward(2, 10), nullptr);
  EXPECT_EQ(StarRewardPrototype::findSingleStarReward(1)->getId(), 4);
  EXPECT_EQ(StarRewardPrototype::findSingleStarReward(2)->getId(), 6);
  EXPECT_EQ(StarRewardPrototype::findSingleStarReward(7), nullptr);
}
