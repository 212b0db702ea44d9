/*
 * Checks the experience needed and offered per rarity and level, and the climb from an amount of
 * experience to a level. Both read the static table that the fixture fills from card_exp.json.
 */
#include "data/HeroExpPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

class HeroExpPrototypeTest : public ::testing::Test {
 protected:
  void SetUp() override { fillTable<HeroExpPrototype>(rapidFixture("card_exp.json")); }
};

}  // namespace

TEST_F(HeroExpPrototypeTest, ExperienceByRarityAndLevel) {
  // Rarities 0 and 6 and the missing level 999 must all give -1, which is distinct from a real 0
  // such as the offer of rarity 3 at level 3.
  const std::tuple<int, int, int, int> cases[] = {
      // rarity, level, level-up, offer
      {1, 1, 100, 10}, {2, 1, 150, 15}, {5, 2, 900, 90},  {3, 3, 600, 0},
      {0, 1, -1, -1},  {6, 1, -1, -1},  {1, 999, -1, -1},
  };
  for (const auto& [rarity, level, levelUp, offer] : cases) {
    auto r = static_cast<ERarity::Enum>(rarity);
    EXPECT_EQ(HeroExpPrototype::getLevelUpExp(r, level), levelUp) << rarity << "/" << level;
    EXPECT_EQ(HeroExpPrototype::getOfferExp(r, level), offer) << rarity << "/" << level;
  }
}

TEST_F(HeroExpPrototypeTest, CalculateLevelClimbsWhileTheExperienceLasts) {
  struct Case {
    int exp;
    int maxLevel;
    HeroExpPrototype::Level expected;
  };
  // Expected values are level, left and need, where need is the last requirement read. With 650,
  // paying 100, 200 and 300 leaves 50 at level 4, and need stays 300. With a maximum of 2, the
  // climb pays for levels 1 and 2 and ends at 3 with 350 left, before level 3's need is read.
  const Case cases[] = {
      {0, 10, {1, 0, 100}},     // nothing to spend
      {100, 10, {2, 0, 100}},   // exactly level 1's need
      {150, 10, {2, 50, 200}},  // level 2 needs 200
      {650, 10, {4, 50, 300}},  // 100 + 200 + 300; level 4 has no row
      {650, 2, {3, 350, 200}},  // stops past the maximum
  };
  for (const Case& c : cases) {
    HeroExpPrototype::Level got = HeroExpPrototype::calculateLevel(ERarity::Green, c.exp, c.maxLevel);
    EXPECT_EQ(got.level, c.expected.level) << c.exp << "/" << c.maxLevel;
    EXPECT_EQ(got.left, c.expected.left) << c.exp << "/" << c.maxLevel;
    EXPECT_EQ(got.need, c.expected.need) << c.exp << "/" << c.maxLevel;
  }
}
