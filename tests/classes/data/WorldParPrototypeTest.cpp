/*
 * Reads the world parameters from a fixture file or a short JSON text and checks both the stored
 * values and what is calculated from them. Most tests work on a record of their own; the last one
 * assigns to the shared record, which lives on after the test.
 */
#include "data/WorldParPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using data_testing::jsonCppFixture;
using data_testing::parseJsonCpp;

namespace {

WorldParPrototype fixture() { return WorldParPrototype::createByJson(jsonCppFixture("r_worldpar_1.json")); }

}  // namespace

TEST(WorldParPrototype, ReadsEveryKindOfParameter) {
  WorldParPrototype p = fixture();
  EXPECT_EQ(p.maxEnergy, 120);
  EXPECT_EQ(p.friendspktimes, 3);
  EXPECT_EQ(p.towersboxminstar, 18);
  EXPECT_EQ(p.universalid, 100020);
  EXPECT_FLOAT_EQ(p.cardUpgradeArg, 1.5f);
}

TEST(WorldParPrototype, SaleRatesAreTheFilePercentagesOverHundred) {
  WorldParPrototype p = fixture();
  // A rate is kept as a factor ready to multiply with, so 80 in the file becomes 0.8.
  EXPECT_FLOAT_EQ(p.itemsale, 0.8f);
  EXPECT_FLOAT_EQ(p.equipsale, 0.5f);
  EXPECT_FLOAT_EQ(p.equiplvsale, 0.25f);
}

TEST(WorldParPrototype, SwitchesAreOnOnlyAboveZero) {
  WorldParPrototype p = fixture();
  EXPECT_TRUE(p.assess);       // 2
  EXPECT_FALSE(p.redeemcode);  // 0
  EXPECT_FALSE(p.newsweb);     // -1
  EXPECT_TRUE(p.facebook);     // 1
}

TEST(WorldParPrototype, MissingOrMistypedKeysKeepTheStartingValues) {
  // Both keys are present but hold text. Even "1" does not turn the switch on, as text is not
  // converted to a number.
  WorldParPrototype p = WorldParPrototype::createByJson(parseJsonCpp(R"({"maxEnergy": "lots", "assess": "1"})"));
  EXPECT_EQ(p.maxEnergy, 0);
  EXPECT_FALSE(p.assess);
  EXPECT_EQ(p.energyOpenTime1, DateTime(1, 1, 1999));
  EXPECT_EQ(p.refundReturnEnd, DateTime(1, 1, 1999));
  EXPECT_EQ(p.energyRegen3, 0);
}

TEST(WorldParPrototype, CardMaxLevelAndCrystalsByRarity) {
  WorldParPrototype p = fixture();
  // The limits exist for rarities 1 to 5; the values on either side, 0 and 6, give -1 instead of a
  // level.
  const std::pair<int, int> maxLevels[] = {{0, -1}, {1, 30}, {2, 40}, {3, 50}, {4, 60}, {5, 70}, {6, -1}};
  for (const auto& [rarity, level] : maxLevels) {
    EXPECT_EQ(p.getCardMaxLv(static_cast<ERarity::Enum>(rarity)), level) << rarity;
  }
  // Rarities 4 and 5 have a level limit but cost no crystals.
  const std::pair<int, int> crystals[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}};
  for (const auto& [rarity, count] : crystals) {
    EXPECT_EQ(p.getAdvCrystaConsume(static_cast<ERarity::Enum>(rarity)), count) << rarity;
  }
}

TEST(WorldParPrototype, AttributePercentageFromTheRarityFactors) {
  WorldParPrototype p = fixture();
  EXPECT_FLOAT_EQ(p.calcAttrPercentage(ERarity::Green, "cc", 100), 25.0f);    // 50 * 100 / (100 + 100)
  EXPECT_FLOAT_EQ(p.calcAttrPercentage(ERarity::Golden, "sv", 60), 12.0f);    // 20 * 60 / 100
  // Worked out literally this would be 0 / 0, whose NaN would fail the comparison, so a zero sum
  // needs its own answer of 0.
  EXPECT_FLOAT_EQ(p.calcAttrPercentage(ERarity::Blue, "cdr", 0), 0.0f);       // sum 0
  EXPECT_FLOAT_EQ(p.calcAttrPercentage(ERarity::Special, "cc", 100), 0.0f);   // no special factors
  EXPECT_FLOAT_EQ(p.calcAttrPercentage(ERarity::Green, "speed", 100), 0.0f);  // no such attribute
}

TEST(WorldParPrototype, SharedRecordIsOneAndTakesAssignedValues) {
  // shared() returns a reference, so the values are copied into the one record and its address
  // stays the same.
  WorldParPrototype::shared() = fixture();
  EXPECT_EQ(&WorldParPrototype::shared(), &WorldParPrototype::shared());
  EXPECT_EQ(WorldParPrototype::shared().maxdailyscore, 100);
}
