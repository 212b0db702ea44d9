/*
 * Checks how the row readers of the equipment tables treat zeros, wrong types, missing keys and
 * keys they do not use. Some tests fill the equipment table from a fixture file and look rows up
 * by id; the others examine a single row read from inline text.
 */
#include "data/EquipPrototype.h"

#include <gtest/gtest.h>

#include "data/EquipCombinePrototype.h"
#include "data/EquipLvUpPrototype.h"
#include "data/EquipPassivePrototype.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;

TEST(EquipPrototype, OnlyNonZeroAttributesAreKept) {
  fillTable<EquipPrototype>(rapidFixture("equip.json"));
  const EquipPrototype* sword = TableOf<EquipPrototype>::findByID(400001);
  ASSERT_NE(sword, nullptr);
  // The whole map is compared, so an attribute kept with the value 0 would show up as an extra
  // entry.
  EXPECT_EQ(sword->attributes.values(), (std::map<std::string, double>{{"at_CCD", 0.25}, {"at_HP", 120}}));
  EXPECT_EQ(sword->passiveID, 1);
  EXPECT_EQ(sword->price, 100);
  EXPECT_TRUE(sword->combineTargets.empty());
  // A piece with no attribute above or below 0 is still stored, just with an empty set.
  EXPECT_TRUE(TableOf<EquipPrototype>::findByID(400002)->attributes.values().empty());
}

TEST(EquipPrototype, AnAttributeOfAnotherTypeCountsAsAbsent) {
  auto helm = readRow<EquipPrototype>(R"({"iD": 400009, "itemName": "helm", "at_MR": "12", "at_AR": 3})");
  ASSERT_TRUE(helm);
  // The text "12" is not turned into a number. Only that attribute is lost; the row and its at_AR
  // stay.
  EXPECT_EQ(helm->attributes.values(), (std::map<std::string, double>{{"at_AR", 3}}));
}

TEST(EquipPrototype, APieceWithoutItsIconNameIsSkippedWithOneLogLine) {
  // The capture must exist before the table is filled, since the warning is logged while the rows
  // are read.
  testing_support::LogCapture log;
  fillTable<EquipPrototype>(rapidFixture("equip.json"));
  EXPECT_FALSE(TableOf<EquipPrototype>::has(400005));
  // A row without its icon name costs only itself: the fixture's other four are stored.
  EXPECT_EQ(TableOf<EquipPrototype>::size(), 4u);
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 1);
  EXPECT_TRUE(log.containsText("EquipPrototype row 400005 skipped"));
}

TEST(EquipCombinePrototype, MaterialsKeepTheirOrderAndRepeats) {
  auto row = readRow<EquipCombinePrototype>(
      R"({"iD": 7, "goldCost": 500, "type": 1, "target": 400003, "needEquip": [400001, 400001, "x", 400002]})");
  ASSERT_TRUE(row);
  // Both copies of 400001 stay, in file order, while "x" is passed over without rejecting the row.
  EXPECT_EQ(row->needEquip, (std::vector<int>{400001, 400001, 400002}));
  EXPECT_EQ(row->target, 400003);
  EXPECT_EQ(row->goldCost, 500);
}

TEST(EquipLvUpPrototype, HoldsGreenToGoldenOnly) {
  auto row = readRow<EquipLvUpPrototype>(
      R"({"iD": 3, "greenNeed": 10, "blueNeed": 20, "purpleNeed": 30, "goldenNeed": 40, "specialNeed": 50,
          "greentotal": 15, "goldentotal": 90})");
  ASSERT_TRUE(row);
  using R = ERarity::Enum;
  // The row also has a specialNeed, but it must not appear among the needs.
  EXPECT_EQ(row->need, (std::map<R, int>{{R::Green, 10}, {R::Blue, 20}, {R::Purple, 30}, {R::Golden, 40}}));
  // All four rarities get an entry even if the row names only two totals; blue and purple then
  // read 0 instead of being absent.
  EXPECT_EQ(row->total, (std::map<R, int>{{R::Green, 15}, {R::Blue, 0}, {R::Purple, 0}, {R::Golden, 90}}));
  EXPECT_EQ(row->need.count(R::Special), 0u);
}

TEST(EquipPassivePrototype, MissingKeysTakeTheirDefaults) {
  auto full = readRow<EquipPassivePrototype>(R"({"iD": 2, "type": 1, "field": "at_AD", "basepar": 1.5, "lvpar": 0.5})");
  auto empty = readRow<EquipPassivePrototype>(R"({"iD": 3})");
  EXPECT_EQ(full->field, "at_AD");
  EXPECT_FLOAT_EQ(full->basepar, 1.5f);
  EXPECT_FLOAT_EQ(full->lvpar, 0.5f);
  // A row with nothing but its id is accepted, and its fields fall back to empty text and 0.
  EXPECT_EQ(empty->field, "");
  EXPECT_FLOAT_EQ(empty->basepar, 0.0f);
}
