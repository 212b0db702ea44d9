/*
 * Cross-checks the item, recipe, piece and equipment tables. The tests walk whole tables through
 * getDBTableInstance and look up each id they meet in the table that should hold it, so a broken
 * reference is reported with the row that carries it. Id ranges carry meaning: the
 * hundred-thousands digit separates items, recipes and equipment, and a recipe lies a fixed
 * distance below what it makes. ASSERT guards a pointer used right after it, while EXPECT lets the
 * walk go on.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/ERarity.h"
#include "data/WorldParPrototype.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

using DataSetItems = LoadedDataSet;

TEST_F(DataSetItems, ThePseudoItemsAndEveryShowTypeAreThere) {
  for (int currency : {999999, 999996, 999998}) EXPECT_TRUE(hasRow<ItemPrototype>(currency));
  std::set<int> showTypes;
  for (const auto& [id, item] : TableOf<ItemPrototype>::getDBTableInstance()) {
    showTypes.insert(item.showtype);
    // Integer division keeps the leading digit of a six-digit id: 200101 / 100000 is 2, a recipe.
    // The pseudo items give 9, so they are matched by their full value.
    bool recipe = id / 100000 == 2;
    EXPECT_TRUE(id / 100000 == 1 || recipe || id == 999996 || id == 999998 || id == 999999) << id;
    // A recipe's name and icon come from the item row of its own id.
    if (recipe) {
      EXPECT_TRUE(hasRow<FormulaCombinePrototype>(id)) << "item " << id;
    }
  }
  // Equal sets fail both ways: on a show type outside 0 to 4 and on one that no item uses.
  EXPECT_EQ(showTypes, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(DataSetItems, EquipmentOfEveryRarityHasAttributesAndKnownPassives) {
  std::set<int> rarities;
  for (const auto& [id, equip] : TableOf<EquipPrototype>::getDBTableInstance()) {
    EXPECT_EQ(id / 100000, 4) << id;
    rarities.insert(equip.equipRarity);
    EXPECT_FALSE(equip.attributes.values().empty()) << "equipment " << id;
    // Zero means the equipment has no passive, so it needs no row.
    if (equip.passiveID != 0) {
      EXPECT_TRUE(hasRow<EquipPassivePrototype>(equip.passiveID)) << "equipment " << id;
    }
  }
  EXPECT_EQ(rarities,
            (std::set<int>{ERarity::Green, ERarity::Blue, ERarity::Purple, ERarity::Golden, ERarity::Special}));
}

TEST_F(DataSetItems, CombiningTakesAndMakesRealEquipment) {
  for (const auto& [id, combine] : TableOf<EquipCombinePrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasRow<EquipPrototype>(combine.target)) << "combine " << id;
    // An empty material list would slip through the loop below unchecked.
    EXPECT_FALSE(combine.needEquip.empty()) << "combine " << id;
    for (int material : combine.needEquip) EXPECT_TRUE(hasRow<EquipPrototype>(material)) << "combine " << id;
  }
}

TEST_F(DataSetItems, RecipesAreMadeOfPiecesOfTheEquipmentTheyMake) {
  for (const auto& [id, recipe] : TableOf<FormulaCombinePrototype>::getDBTableInstance()) {
    // The lucky roller shows a recipe as the equipment 200000 above it.
    EXPECT_EQ(recipe.itemID, id + 200000) << "recipe " << id;
    // With the offset, recipe 200101 makes equipment 400101.
    EXPECT_TRUE(hasRow<EquipPrototype>(recipe.itemID)) << "recipe " << id;
    EXPECT_TRUE(hasRow<ItemPrototype>(id)) << "recipe " << id;
    EXPECT_GE(recipe.pieces.size(), 2u) << "recipe " << id;
    for (int piece : recipe.pieces) {
      const PiecePrototype* row = TableOf<PiecePrototype>::get(piece);
      ASSERT_NE(row, nullptr) << "recipe " << id << " piece " << piece;
      EXPECT_EQ(row->equipid, recipe.itemID) << "piece " << piece;
    }
  }
  // The loop above reaches only pieces that some recipe names; walking the piece table itself
  // finds those left over.
  for (const auto& [id, piece] : TableOf<PiecePrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasRow<EquipPrototype>(piece.equipid)) << "piece " << id;
    EXPECT_NE(FormulaCombinePrototype::getFormulaForRecipeDebris(id), nullptr) << "piece " << id << " has no recipe";
  }
}

TEST_F(DataSetItems, LevelUpCostsCoverEveryEquipmentLevel) {
  int maxLevel = WorldParPrototype::shared().maxequiplv;
  // With a maximum of zero the loop would run no checks and still pass.
  EXPECT_GT(maxLevel, 0);
  for (int level = 1; level <= maxLevel; ++level) {
    const EquipLvUpPrototype* row = TableOf<EquipLvUpPrototype>::get(level);
    ASSERT_NE(row, nullptr) << "level " << level;
    for (const auto& [rarity, need] : row->need) EXPECT_GT(need, 0) << "level " << level << " rarity " << rarity;
  }
  for (const auto& [id, passive] : TableOf<EquipPassivePrototype>::getDBTableInstance()) {
    // A passive of the attribute kind names the attribute it raises.
    if (passive.type == 1) {
      EXPECT_FALSE(passive.field.empty()) << "passive " << id;
    }
  }
}

TEST_F(DataSetItems, TheEquipmentHandbookPointsAtEquipmentMapsAndTexts) {
  for (const auto& [id, page] : TableOf<EquipBookPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasRow<EquipPrototype>(id)) << "handbook page " << id;
    EXPECT_FALSE(page.dropWays.empty()) << "handbook page " << id;
    for (const auto& [way, value] : page.dropWays) expectDropWay("equipbook", way, value, "page " + std::to_string(id));
  }
}
