/*
 * Checks the values of a level row and the first level with a daily loot, which is kept for the
 * row type as a whole.
 */
#include "data/RoleExpPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(RoleExpPrototype, FirstRewardLevelIsZeroBeforeAnyLoad) { EXPECT_EQ(RoleExpPrototype::getCanRewardLevel(), 0); }

TEST(RoleExpPrototype, FirstRewardLevelIsTheFirstRowWithADailyLootAndStaysSo) {
  // Row 3 is the first with a non-zero dailyloot. In the second load level 1 would qualify, yet
  // the answer stays 3: a level once found is not replaced.
  fillTable<RoleExpPrototype>(parseRapid(
      R"([{"iD": 1, "dailyloot": 0}, {"iD": 2, "dailyloot": 0}, {"iD": 3, "dailyloot": 5}, {"iD": 4, "dailyloot": 6}])"));
  EXPECT_EQ(RoleExpPrototype::getCanRewardLevel(), 3);
  fillTable<RoleExpPrototype>(parseRapid(R"([{"iD": 1, "dailyloot": 2}])"));
  EXPECT_EQ(RoleExpPrototype::getCanRewardLevel(), 3);
}

TEST(RoleExpPrototype, ReadsEveryLevelValue) {
  auto level = readRow<RoleExpPrototype>(
      R"({"iD": 12, "exp": 3000, "pvpexp": 40, "control": 18, "dailyloot": 1, "cardnumber": 5,
          "maxequipaddlv": 24, "npclv": 11})");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->exp, 3000);
  EXPECT_EQ(level->pvpexp, 40);
  EXPECT_EQ(level->control, 18);
  EXPECT_EQ(level->cardnumber, 5);
  EXPECT_EQ(level->maxequipaddlv, 24);
  EXPECT_EQ(level->npclv, 11);
}
