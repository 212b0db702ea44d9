/*
 * Looks up boss war stages by team and index in a table filled from a fixture file before each
 * test. A lookup that matches no row throws instead of giving an empty stage.
 */
#include "data/BossWarPrototype.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

class BossWarPrototypeTest : public ::testing::Test {
 protected:
  void SetUp() override { fillTable<BossWarPrototype>(jsonCppFixture("r_bosswar_1.json")); }
};

}  // namespace

TEST_F(BossWarPrototypeTest, FindGivesACopyOfTheLowestIdOfTeamAndIndex) {
  BossWarPrototype stage = BossWarPrototype::find(1, 2);
  EXPECT_EQ(stage.getId(), 3);
  // The 0 keeps its place in the list, so positions still match the boss slots.
  EXPECT_EQ(stage.bossIds, (std::vector<int>{600003, 0, 600005}));
  EXPECT_EQ(stage.dungeonname, "bw_name_3");
  EXPECT_EQ(stage.battlescene, "BattleCave");
  EXPECT_EQ(stage.preIndex, 1);
}

TEST_F(BossWarPrototypeTest, FindThrowsForAStageNoRowHas) {
  // Caught by hand because the message is checked as well as the type.
  try {
    BossWarPrototype::find(9, 9);
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "cannot find BossWarPrototype");
  }
}

TEST_F(BossWarPrototypeTest, AStageWithoutItsTextsIsNotStored) {
  EXPECT_FALSE(TableOf<BossWarPrototype>::has(8));
  EXPECT_THROW(BossWarPrototype::find(2, 1), std::logic_error);
}
