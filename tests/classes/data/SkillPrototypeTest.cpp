/*
 * Reads skill rows and checks how their texts and icon are resolved. Texts are looked up in a
 * localisation loaded beforehand, with the row's own id as the fallback key, and icons are looked
 * up in a fixture folder.
 */
#include "data/SkillPrototype.h"

#include <gtest/gtest.h>

#include "engine/ui/Textures.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/FixtureResources.h"

using namespace data_testing;

TEST(SkillPrototype, NameIsGivenOnlyWhenTheLocalisationHasIt) {
  loadTexts(R"({"a": {"stringId": "skill_fire", "zh": "Fireball"}})");
  auto known = readRow<SkillPrototype>(R"({"iD": 1001, "skillname": "skill_fire"})");
  auto unknown = readRow<SkillPrototype>(R"({"iD": 1002, "skillname": "skill_ice"})");
  // A marker value, to show that a failed lookup leaves the caller's string alone.
  std::string out = "untouched";
  EXPECT_FALSE(unknown->getName(out));
  EXPECT_EQ(out, "untouched");
  EXPECT_TRUE(known->getName(out));
  EXPECT_EQ(out, "Fireball");
}

TEST(SkillPrototype, KeysDefaultToTheDecimalId) {
  loadTexts(R"({"a": {"stringId": "1003", "zh": "Slash"}})");
  // The number 7 is no text, so skillname falls back to "1003", which the localisation knows. The
  // icon has no such fallback and stays empty.
  auto skill = readRow<SkillPrototype>(R"({"iD": 1003, "skillname": 7})");
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->skillname, "1003");
  EXPECT_EQ(skill->skilldescription, "1003");
  EXPECT_EQ(skill->skillicon, "");
  std::string name;
  EXPECT_TRUE(skill->getName(name));
  EXPECT_EQ(name, "Slash");
  // Without a localised text the description is the key itself.
  EXPECT_EQ(readRow<SkillPrototype>(R"({"iD": 1004})")->getDescription(), "1004");
}

// The text "1" and true are not taken as the number 1.
TEST(SkillPrototype, NormalOnlyWhenTheNumberIsExactlyOne) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"isNormalSkill": 1})", true},    {R"({"isNormalSkill": 2})", false},    {R"({"isNormalSkill": 0})", false},
      {R"({"isNormalSkill": "1"})", false}, {R"({"isNormalSkill": true})", false}, {R"({})", false},
  };
  for (const auto& [json, normal] : cases) EXPECT_EQ(readRow<SkillPrototype>(json)->isNormalSkill, normal) << json;
}

TEST(SkillPrototype, IconTextureIsTheSkillIconPicture) {
  // Must be in place before the icon is requested, as the path is expected under its root.
  testing_support::FixtureResources resources("classes/data");
  engine::Texture* icon = readRow<SkillPrototype>(R"({"iD": 1, "skillicon": "fire"})")->getIconTexture();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->path(), resources.root() + "CCBPublish/Textures/SkillIcon/fire.png");
  EXPECT_EQ(readRow<SkillPrototype>(R"({"iD": 2, "skillicon": "ice"})")->getIconTexture(), nullptr);
}
