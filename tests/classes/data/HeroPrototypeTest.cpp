/*
 * Checks how a hero row reads its profession tags and combat values, how the tags become display
 * text, and which numbers count as hero ids.
 */
#include "data/HeroPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

struct TagCase {
  const char* json;
  std::array<int, 3> tags;
};

}  // namespace

TEST(HeroPrototype, ProfessionTagsComeFromTheTypeText) {
  // The text is split at commas into three slots: missing ones stay zero, a fourth number is
  // dropped, and a JSON number instead of a string leaves all three at zero.
  const TagCase cases[] = {
      {R"({"type": "3"})", {3, 0, 0}},
      {R"({"type": "3,0,5"})", {3, 0, 5}},
      {R"({"type": "1,2,3,4"})", {1, 2, 3}},
      {R"({"type": 3})", {0, 0, 0}},
      {R"({})", {0, 0, 0}},
  };
  for (const TagCase& c : cases) {
    auto hero = readRow<HeroPrototype>(c.json);
    ASSERT_TRUE(hero) << c.json;
    EXPECT_EQ(hero->professionTags, c.tags) << c.json;
    EXPECT_EQ(hero->getPrimaryFessionTag(), c.tags[0]) << c.json;
  }
}

TEST(HeroPrototype, ProfessionTextJoinsTheNamesOfNonZeroTags) {
  loadTexts(R"({"a": {"stringId": "profession_2", "zh": "Warrior"}, "b": {"stringId": "profession_5", "zh": "Archer"},
               "c": {"stringId": "profession_3", "zh": "Mage"}})");
  // Names follow the order of the tags, not of the loaded texts, so "3,0,5" gives Mage before
  // Archer. Tag 7 has no text and shows its key.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "2"})", "Warrior"}, {R"({"type": "3,0,5"})", "Mage,Archer"}, {R"({"type": "0,5,0"})", ",Archer"},
      {R"({"type": "0"})", ""},        {R"({"type": "7"})", "profession_7"},
  };
  for (const auto& [json, text] : cases) EXPECT_EQ(readRow<HeroPrototype>(json)->getProfessionString(), text) << json;
}

TEST(HeroPrototype, ReadsCombatValuesWithTheirTypes) {
  fillTable<HeroPrototype>(rapidFixture("card.json"));
  const HeroPrototype* hero = TableOf<HeroPrototype>::findByID(500111);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->control, 4);
  EXPECT_EQ(hero->skill02ID, 1002);
  EXPECT_EQ(hero->ba_HP, 500);
  EXPECT_DOUBLE_EQ(hero->ba_AS, 1.25);
  EXPECT_DOUBLE_EQ(hero->at_CCD, 1.5);
  // These fields must be doubles: 0.1 kept as a float would be off by far more than
  // EXPECT_DOUBLE_EQ allows. lv_HP is compared with float tolerance instead.
  EXPECT_DOUBLE_EQ(hero->at_IAR_P, 0.1);
  EXPECT_DOUBLE_EQ(hero->at_IMR_P, 0.02);
  EXPECT_FLOAT_EQ(hero->lv_HP, 12.5f);
  EXPECT_EQ(hero->ba_MS, 0);
  EXPECT_EQ(hero->defaultskin, 800101);
}

TEST(HeroPrototype, HeroIdsAreTheFiveHundredThousands) {
  // Tests both sides of each border. The number alone decides: 599999 counts as a hero id although
  // card.json has no such row.
  const std::pair<int, bool> cases[] = {{499999, false}, {500000, true}, {599999, true}, {600000, false}};
  for (const auto& [id, hero] : cases) EXPECT_EQ(HeroPrototype::isHeroID(id), hero) << id;
}
