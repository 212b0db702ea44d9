/*
 * Checks how an evolution row is read, above all its two material slots, and how isMaterial
 * compares a hero type and level with them.
 */
#include "data/HeroEvoPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(HeroEvoPrototype, ReadsCostTargetAndTheFirstTwoMaterials) {
  auto evo = readRow<HeroEvoPrototype>(
      R"({"cardId": 500111, "evoCoinCost": 1000, "evoTarget": 500112, "maxevolv": 3, "mincardlv": 20,
          "materials": [{"id": 5001, "level": 10}, {"id": 5002, "level": 5}, {"id": 5003, "level": 1}]})");
  ASSERT_TRUE(evo);
  EXPECT_EQ(evo->getId(), 500111);
  EXPECT_EQ(evo->evoCoinCost, 1000);
  EXPECT_EQ(evo->evoTarget, 500112);
  EXPECT_EQ(evo->maxevolv, 3);
  EXPECT_EQ(evo->mincardlv, 20);
  EXPECT_EQ(evo->materials[0].id, 5001);
  EXPECT_EQ(evo->materials[1].level, 5);
  // The third material would accept type 5003 at level 1 if it were stored, so false shows that it
  // was dropped.
  EXPECT_FALSE(evo->isMaterial(5003, 1));
}

TEST(HeroEvoPrototype, MaterialsGivenAsAnObjectLeaveBothSlotsEmpty) {
  auto evo = readRow<HeroEvoPrototype>(R"({"cardId": 500111, "materials": {"id": 5001, "level": 10}})");
  // The wrong shape does not reject the row; its materials are simply not read.
  ASSERT_TRUE(evo);
  EXPECT_EQ(evo->materials[0].id, 0);
  EXPECT_EQ(evo->materials[1].id, 0);
}

TEST(HeroEvoPrototype, AMaterialNeedsItsTypeAndAtLeastItsLevel) {
  auto evo = readRow<HeroEvoPrototype>(R"({"materials": [{"id": 5001, "level": 10}, {"id": 5002, "level": 5}]})");
  // The level is a minimum and belongs to its own slot: 5001 at level 9 would satisfy the 5 asked
  // of type 5002, but fails against its own 10. Type 5003 is in neither slot, so no level helps.
  const std::tuple<int, int, bool> cases[] = {
      {5001, 10, true}, {5001, 9, false}, {5002, 5, true}, {5002, 30, true}, {5003, 99, false}, {5001, 4, false},
  };
  for (const auto& [type, level, material] : cases)
    EXPECT_EQ(evo->isMaterial(type, level), material) << type << "/" << level;
}
