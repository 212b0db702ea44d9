/*
 * Checks how a daily score is matched to the next reward, and how a reward row is read from JSON.
 * The fixture sets the daily maximum and fills the table before each test, because the search
 * depends on both. The score cases sit on either side of each condition to fix the boundaries.
 */
#include "data/DailyQuestRewardPrototype.h"

#include <gtest/gtest.h>

#include "data/WorldParPrototype.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

class DailyQuestRewardPrototypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the maximum at 100, row 5 (condition 120) is out of reach, which is why scores 100 and
    // 110 find nothing.
    WorldParPrototype::shared().maxdailyscore = 100;
    fillTable<DailyQuestRewardPrototype>(parseRapid(
        R"([{"iD": 1, "condition": 60}, {"iD": 2, "condition": 30}, {"iD": 3, "condition": 30},
            {"iD": 4, "condition": 100}, {"iD": 5, "condition": 120}])"));
  }
};

}  // namespace

TEST_F(DailyQuestRewardPrototypeTest, AimsAtTheSmallestConditionAboveTheScore) {
  // A condition equal to the score is already met, so 60 aims at row 4 and not row 1. Rows 2 and 3
  // share condition 30, and the later one is expected.
  const std::pair<int, int> cases[] = {{0, 3}, {29, 3}, {30, 1}, {59, 1}, {60, 4}, {99, 4}};
  for (const auto& [score, id] : cases) {
    DailyQuestRewardPrototype* row = DailyQuestRewardPrototype::findByCondition(score);
    ASSERT_NE(row, nullptr) << score;
    EXPECT_EQ(row->getId(), id) << score;
  }
}

TEST_F(DailyQuestRewardPrototypeTest, NothingAboveTheScoreWithinTheMaximumGivesNull) {
  EXPECT_EQ(DailyQuestRewardPrototype::findByCondition(100), nullptr);
  EXPECT_EQ(DailyQuestRewardPrototype::findByCondition(110), nullptr);
}

TEST(DailyQuestRewardPrototypeRow, TextsDefaultToEmpty) {
  auto row = readRow<DailyQuestRewardPrototype>(R"({"iD": 1, "condition": 30, "reward": 7, "rewardname": "Chest"})");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->reward, 7);
  EXPECT_EQ(row->rewardname, "Chest");
  EXPECT_EQ(row->rewardicon, "");
}
