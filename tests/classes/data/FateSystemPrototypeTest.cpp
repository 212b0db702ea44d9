/*
 * Checks how fate rows are read from JSON and what can be asked of them afterwards: a fate by its
 * index, its display name and its partner heroes. Each test loads fate.json itself, so none relies
 * on rows left behind by another.
 */
#include "data/FateSystemPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;

namespace {

using Table = DBTableBase<FateSystemPrototype, int>;

}  // namespace

TEST(FateSystemPrototype, ReadsFatesWithTheirConditionsAndEffects) {
  fillTable<FateSystemPrototype>(rapidFixture("fate.json"));
  const FateSystemPrototype* row = Table::get(500111);
  ASSERT_NE(row, nullptr);
  // Stops the test on a wrong size, because the lines below index up to fates[3] without a bounds
  // check.
  ASSERT_EQ(row->fates.size(), 4u);
  const FateItem& pair = row->fates[0];
  EXPECT_EQ(pair.type, 1);
  EXPECT_EQ(pair.effect.first, "at_AD");
  EXPECT_EQ(pair.effect.second, "at_AP");
  EXPECT_EQ(pair.par, "0.1");
  ASSERT_EQ(pair.actives.size(), 1u);
  // Conditions hold a hero type such as 5002 here, not a six-digit hero id such as 500211.
  EXPECT_EQ(pair.actives[0].cardId, 5002);
  EXPECT_EQ(row->fates[1].effect.third, "at_HP");
  EXPECT_EQ(row->fates[2].effect.value, 2);
  EXPECT_EQ(row->fates[3].type, 1);  // no "type": "1"
  EXPECT_EQ(Table::get(500311)->fates.size(), 0u);
}

TEST(FateSystemPrototype, ActivationDefaultsAreCardZeroTypeOneParamZero) {
  fillTable<FateSystemPrototype>(rapidFixture("fate.json"));
  // at(0) throws when the condition is missing, where [0] would be undefined behaviour.
  const FateItemActivation& a = Table::get(500211)->fates[1].actives.at(0);
  EXPECT_EQ(a.cardId, 5001);
  EXPECT_EQ(a.type, 1);
  EXPECT_EQ(a.param, 0);
}

TEST(FateSystemPrototype, AnEffectThatDoesNotSplitInTwoIsLoggedAndLeftEmpty) {
  // Must exist before the table is filled, since the messages are written while the rows are read.
  testing_support::LogCapture log;
  fillTable<FateSystemPrototype>(rapidFixture("fate.json"));
  const FateSystemPrototype* row = Table::get(500211);
  ASSERT_NE(row, nullptr);
  for (const FateItem& fate : row->fates) {
    EXPECT_EQ(fate.effect.first, "");
    EXPECT_EQ(fate.effect.second, "");
  }
  // Counts every entry logged by the load, so another malformed effect in fate.json would change
  // this number.
  EXPECT_EQ(log.capture().entries().size(), 2u);
  EXPECT_TRUE(log.containsText("Effect size wrong!"));
}

TEST(FateSystemPrototype, FateItemByIndexCopiesTheFirstOfThatIndex) {
  fillTable<FateSystemPrototype>(rapidFixture("fate.json"));
  FateItem out;
  EXPECT_TRUE(Table::get(500111)->fateItemByIndex(2, out));
  EXPECT_EQ(out.actives.size(), 2u);
  // A marker value: it survives the failed lookup only if a miss leaves the output argument alone.
  out.par = "untouched";
  EXPECT_FALSE(Table::get(500111)->fateItemByIndex(9, out));
  EXPECT_EQ(out.par, "untouched");
}

TEST(FateSystemPrototype, FateNameJoinsIndexAndHeroType) {
  loadTexts(R"({"a": {"stringId": "fate2_5001", "zh": "Brothers in arms"}})");
  fillTable<FateSystemPrototype>(rapidFixture("fate.json"));
  EXPECT_EQ(Table::get(500111)->getFateName(2), "Brothers in arms");
  // The name uses the hero type, here 5002 for row 500211, and falls back to the key when no text
  // exists.
  EXPECT_EQ(Table::get(500211)->getFateName(7), "fate7_5002");
}

TEST(FateItem, PartnersAreTheHeroTypesOfItsConditions) {
  fillTable<FateSystemPrototype>(rapidFixture("fate.json"));
  const FateItem& fate = Table::get(500111)->fates[1];
  EXPECT_TRUE(fate.isPartener(500211));
  // Matching goes by hero type, the id without its last two digits: 500199 gives 5001, which this
  // fate names, while 500311 gives 5003, which it does not. The hero id itself needs no row.
  EXPECT_TRUE(fate.isPartener(500199));
  EXPECT_FALSE(fate.isPartener(500311));
}
