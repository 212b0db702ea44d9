/*
 * Checks which fates of a hero a lineup activates, asked through plain Hero values, through ids
 * and through cards. The forms differ in where rarity and skin come from: the caller, the hero
 * rows or the cards. Results list fate indexes, and an index may occur more than once. The fixture
 * fills the static fate and hero tables before each test, which matters because one test clears
 * the hero table.
 */
#include "data/FateSystemHelper.h"

#include <gtest/gtest.h>

#include "data/Card.h"
#include "data/FateSystemPrototype.h"
#include "data/HeroPrototype.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;

namespace {

using Hero = FateSystemHelper::Hero;
using Indexes = std::vector<int>;

class FateSystemHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fillTable<FateSystemPrototype>(rapidFixture("fate.json"));
    fillTable<HeroPrototype>(rapidFixture("card.json"));
  }
  const FateSystemPrototype& ardan() { return *TableOf<FateSystemPrototype>::get(500111); }

  // Ardan (hero type 5001) wearing the given skin; Brena is hero type 5002.
  static Hero subject(int skin) { return Hero{500111, 1, skin}; }
  // Only the rarity varies; the skin stays fixed because the lineup cases turn on how strong Brena
  // is.
  static Hero brena(int rarity) { return Hero{500211, rarity, 800201}; }
};

}  // namespace

// Runs each lineup through both rules; passing true as the last argument selects the older one.
TEST_F(FateSystemHelperTest, ActiveFatesOfALineup) {
  struct Case {
    const char* what;
    int skin;
    std::vector<int> brenaRarities;
    Indexes current;
    Indexes older;
  };
  // Index 1 appears once for each Brena, so rarities {3, 4} list it twice. Index 2 needs more: a
  // single Brena of rarity 2 never gives it, and under the current rule one of rarity 3 gives it
  // only if the subject wears 800102. Under the older rule the subject's skin makes no difference
  // in these rows. The order of the numbers counts too, since the vectors are compared element by
  // element.
  const Case cases[] = {
      {"own skin and one strong partner", 800102, {3}, {1, 2}, {1, 2}},
      {"own skin, partner too weak", 800102, {2}, {1}, {1}},
      {"no own skin, one strong partner", 0, {3}, {1}, {1, 2}},
      {"no own skin, two strong partners", 0, {3, 4}, {1, 1, 2}, {1, 1}},
      {"own skin, two strong partners", 800102, {3, 4}, {1, 1}, {1, 1}},
      {"nobody else", 800102, {}, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Hero> lineup{subject(c.skin)};
    for (int rarity : c.brenaRarities) lineup.push_back(brena(rarity));
    EXPECT_EQ(FateSystemHelper::activeFates(ardan(), subject(c.skin), lineup), c.current) << c.what;
    EXPECT_EQ(FateSystemHelper::activeFates(ardan(), subject(c.skin), lineup, true), c.older) << c.what;
  }
}

TEST_F(FateSystemHelperTest, AnOwnTypeSkinConditionNeedsTheSubjectInTheLineupWearingIt) {
  FateSystemPrototype row;
  row.id = 500111;
  FateItem fate;
  fate.index = 4;
  // Hero type 5001, condition type 2, parameter 800102: here the parameter is the skin to be worn,
  // so 800101 fails. With this as the only condition, no partner can decide the outcome. The last
  // call shows that passing the subject as second argument is not enough; it must stand in the
  // lineup as well.
  fate.actives.push_back(FateItemActivation{5001, 2, 800102});
  row.fates.push_back(fate);
  EXPECT_EQ(FateSystemHelper::activeFates(row, subject(800102), {subject(800102), brena(3)}), Indexes{4});
  EXPECT_EQ(FateSystemHelper::activeFates(row, subject(800101), {subject(800101), brena(3)}), Indexes{});
  EXPECT_EQ(FateSystemHelper::activeFates(row, subject(800102), {brena(3)}), Indexes{});
}

TEST_F(FateSystemHelperTest, ConditionsOfAnotherTypeAreLoggedAndNeverMet) {
  testing_support::LogCapture log;
  Hero calder{500311, 3, 0};  // hero type 5003, named by the skill fate
  EXPECT_EQ(FateSystemHelper::activeFates(ardan(), subject(0), {subject(0), calder}), Indexes{});
  EXPECT_TRUE(log.containsText("Wrong Type!!!"));
  // Without this, the message from the call above would still be held and the last check would
  // fail. The older rule must give the same empty list, but silently.
  log.clear();
  EXPECT_EQ(FateSystemHelper::activeFates(ardan(), subject(0), {subject(0), calder}, true), Indexes{});
  EXPECT_FALSE(log.containsText("Wrong Type!!!"));
}

TEST_F(FateSystemHelperTest, IdFormReadsRarityAndSkinFromTheHeroRows) {
  // 500111 wears its default skin 800101, not 800102; 500211 has rarity 2.
  EXPECT_EQ(FateSystemHelper::checkActivationFate(500111, {500211}), Indexes{1});
  // There is no hero row for 599999, and such a partner is passed over without spoiling the result
  // of the others.
  EXPECT_EQ(FateSystemHelper::checkActivationFate(500111, {500211, 599999}), Indexes{1});
  EXPECT_EQ(FateSystemHelper::checkActivationFate(500111, {}), Indexes{});
}

// Each call lacks one requirement: 600001 lies outside the hero ids, 500114 has a hero row but no
// fate row, and after clear() 500111 has its fate row but no hero row.
TEST_F(FateSystemHelperTest, IdFormNeedsAHeroIdWithHeroAndFateRows) {
  EXPECT_EQ(FateSystemHelper::checkActivationFate(600001, {500211}), Indexes{});
  EXPECT_EQ(FateSystemHelper::checkActivationFate(500114, {500211}), Indexes{});
  TableOf<HeroPrototype>::clear();
  EXPECT_EQ(FateSystemHelper::checkActivationFate(500111, {500211}), Indexes{});
}

TEST_F(FateSystemHelperTest, FateSkillIsThePositionOfTheFateNotItsIndex) {
  // The answer -1 covers both a skill that no fate of the hero names and a hero without a fate
  // row, so callers cannot tell the two apart.
  EXPECT_EQ(FateSystemHelper::checkIsFateSkill(500111, 1002), 2);
  EXPECT_EQ(FateSystemHelper::checkIsFateSkill(500111, 1003), -1);
  EXPECT_EQ(FateSystemHelper::checkIsFateSkill(599999, 1002), -1);
}

TEST_F(FateSystemHelperTest, FateNameByHeroTypeAndIndex) {
  // The text key is built as "fate", the index, an underscore and the hero type, so index 2 of
  // type 5001 reads fate2_5001. When no text is loaded for a key, the key itself comes back.
  loadTexts(R"({"a": {"stringId": "fate2_5001", "zh": "Brothers in arms"}})");
  EXPECT_EQ(FateSystemHelper::getFateName(5001, 2), "Brothers in arms");
  EXPECT_EQ(FateSystemHelper::getFateName(5002, 3), "fate3_5002");
}

TEST_F(FateSystemHelperTest, CardFormsReadTheCardsAndNeedTwoOfThem) {
  auto card = [](int protoId, int rarity, int skin) {
    Card c;
    c.cardId = protoId;
    c.rarity = rarity;
    c.setSkinID(skin);
    return c;
  };
  Card ardanCard = card(500111, 1, 800102);
  std::vector<Card> lineup{ardanCard, card(500211, 3, 800201)};
  EXPECT_EQ(FateSystemHelper::checkActivationFate(ardanCard, lineup), (Indexes{1, 2}));
  // With skin 800102 worn, both classes agree, so this line alone would not show that
  // FateSystemPrototype follows the older rule. The lineup with skin 900000 below tells them
  // apart: {1} against {1, 2}.
  EXPECT_EQ(FateSystemPrototype::checkActivationFate(ardanCard, lineup), (Indexes{1, 2}));
  std::vector<Card> withoutSkin{card(500111, 1, 900000), card(500211, 3, 800201)};
  EXPECT_EQ(FateSystemHelper::checkActivationFate(withoutSkin.front(), withoutSkin), (Indexes{1}));
  EXPECT_EQ(FateSystemPrototype::checkActivationFate(withoutSkin.front(), withoutSkin), (Indexes{1, 2}))
      << "the older rule never evaluates the own-type condition";
  EXPECT_TRUE(FateSystemHelper::checkActivationFate(ardanCard, {ardanCard}).empty());
  EXPECT_EQ(FateSystemHelper::getFateName(ardanCard, 2), FateSystemHelper::getFateName(5001, 2));
  EXPECT_EQ(FateSystemPrototype::getFateName(ardanCard, 2), FateSystemHelper::getFateName(5001, 2));
}
