/*
 * Checks how a recipe row collects its pieces and how a piece leads back to its recipe. Loading
 * also fills a static map from piece to recipe id, and the lookup resolves that id in the table.
 */
#include "data/FormulaCombinePrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(FormulaCombinePrototype, PiecesAreTheNonZeroSlotsInSlotOrder) {
  auto recipe = readRow<FormulaCombinePrototype>(R"({"formulaID": 200001, "patch1ID": 300005, "patch3ID": 300002})");
  ASSERT_TRUE(recipe);
  // patch2ID is absent, so slot 1 stays zero and is left out; positions in pieces therefore do not
  // match slot numbers.
  EXPECT_EQ(recipe->pieces, (std::vector<int>{300005, 300002}));
  EXPECT_EQ(recipe->patchIDs[1], 0);
}

TEST(FormulaCombinePrototype, TheRecipeReadLastWinsAPiece) {
  fillTable<FormulaCombinePrototype>(rapidFixture("formula_combine.json"));
  EXPECT_EQ(FormulaCombinePrototype::getFormulaForRecipeDebris(300003)->getId(), 200002);
  EXPECT_EQ(FormulaCombinePrototype::getFormulaForRecipeDebris(300001)->getId(), 200001);
}

TEST(FormulaCombinePrototype, PieceZeroOrUnusedPieceHasNoRecipe) {
  fillTable<FormulaCombinePrototype>(rapidFixture("formula_combine.json"));
  EXPECT_EQ(FormulaCombinePrototype::getFormulaForRecipeDebris(0), nullptr);
  EXPECT_EQ(FormulaCombinePrototype::getFormulaForRecipeDebris(309999), nullptr);
  // The repeat shows that a first miss leaves nothing behind that changes the next answer.
  EXPECT_EQ(FormulaCombinePrototype::getFormulaForRecipeDebris(309999), nullptr);
}

TEST(FormulaCombinePrototype, TheMapOutlivesTheTable) {
  fillTable<FormulaCombinePrototype>(rapidFixture("formula_combine.json"));
  // Empties the rows but not the map: 300003 still leads to 200002, and the lookup gives null
  // because that row is gone.
  TableOf<FormulaCombinePrototype>::clear();
  EXPECT_EQ(FormulaCombinePrototype::_recipeDebrisToFormulaDict.at(300003), 200002);
  EXPECT_EQ(FormulaCombinePrototype::getFormulaForRecipeDebris(300003), nullptr);
}
