/*
 * Checks that a formation row copies its JSON arrays into fixed arrays of six slots, with zeros
 * behind a short array.
 */
#include "data/FormationPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(FormationPrototype, ArraysFillTheSlotsInOrder) {
  auto formation = readRow<FormationPrototype>(
      R"({"iD": 3, "skinID": "600001", "npcs": [600001, 600002, 600003], "npcLvs": [5, 6, 7]})");
  ASSERT_TRUE(formation);
  // The JSON holds this id as a string, while the row stores a number.
  EXPECT_EQ(formation->skinID, 600001);
  EXPECT_EQ(formation->npcs, (std::array<int, 6>{600001, 600002, 600003, 0, 0, 0}));
  EXPECT_EQ(formation->npcLvs, (std::array<int, 6>{5, 6, 7, 0, 0, 0}));
}

TEST(FormationPrototype, OddArraysNeverReachBeyondTheSixSlots) {
  auto formation =
      readRow<FormationPrototype>(R"({"iD": 4, "skinID": "1", "npcs": [1, 2, 3, 4, 5, 6, 7, 8], "npcLvs": [9]})");
  ASSERT_TRUE(formation);
  // Eight ids were given; 7 and 8 are dropped and the row is still accepted.
  EXPECT_EQ(formation->npcs, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(formation->npcLvs, (std::array<int, 6>{9, 0, 0, 0, 0, 0}));
}
