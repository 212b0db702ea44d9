/*
 * Checks what a card works out from its few stored numbers: its kind, site, skin, names, pictures,
 * skill, level cap and percentages. The card itself holds ids, and the rest is looked up in shared
 * tables, the skin bag and the world parameters. The tests therefore fill those first, mostly
 * through loadRows(), and then build cards with cardOf(). Several of them change the worn skin
 * midway to show that a card reads it anew on each call.
 */
#include "data/Card.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/NpcPrototype.h"
#include "data/SkillPrototype.h"
#include "data/SkinBag.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/Texture.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/FixtureResources.h"

using namespace data_testing;

namespace {

// Every card made here has unique id 1, so two of them compare equal whatever their prototype.
Card cardOf(int cardId, int rarity = 2) {
  Card c;
  c.id = 1;
  c.cardId = cardId;
  c.rarity = rarity;
  return c;
}

// One hero type (5002) with two skins, two NPCs (one wearing a hero skin), a skill and their texts.
void loadRows() {
  // The hero id 500211 without its last two digits is the type 5002, which is the cardID that both
  // skins below name.
  fillTable<HeroPrototype>(parseRapid(R"([{"iD": 500211, "rarity": 2, "type": "1", "skill02ID": 1001}])"));
  fillTable<HeroSkinPrototype>(parseRapid(R"([
    {"iD": 800201, "cardID": 5002, "skinName": "ardan", "greenanimationName": "g", "blueanimationName": "b",
     "purpleanimationName": "p", "goldenanimationName": "o", "specialanimationName": "s"},
    {"iD": 800202, "cardID": 5002, "skinName": "other", "greenanimationName": "g", "blueanimationName": "b",
     "purpleanimationName": "p", "goldenanimationName": "o", "specialanimationName": "s"}])"));
  fillTable<NpcPrototype>(parseRapid(R"([
    {"iD": 600001, "rarity": 3, "skinName": "goblin", "animationName": "a", "skinId": 800201},
    {"iD": 600002, "rarity": 1, "skinName": "orc", "animationName": "a", "skinId": 0}])"));
  fillTable<SkillPrototype>(parseRapid(
      R"([{"iD": 1001, "skillname": "skill_fire", "skilldescription": "skill_fire_desc", "skillicon": "fire"}])"));
  // Skin 800202 has no texts here, and the name test relies on that gap.
  loadTexts(R"({"a": {"stringId": "cardname800201", "zh": "Ardan"}, "b": {"stringId": "skinname800201", "zh": "Knight"},
               "c": {"stringId": "skill_fire", "zh": "Fire"}, "d": {"stringId": "skill_fire_desc", "zh": "Burns"}})");
}

}  // namespace

TEST(Card, KindsAndSitesFollowTheIdRangesAndTheirBounds) {
  struct Case {
    int cardId;
    int fightPos;
    bool hero, npc, soul, inSite, inAux;
  };
  // Each range is tried at its edges and just outside: sites 1 to 6 against 0 and 7, auxiliary
  // sites 21 to 27 against 20 and 28, and souls 600001 to 600009 against 600000 and 600010. The
  // last two are NPCs but not souls.
  const Case cases[] = {
      {501203, 1, true, false, false, true, false},    {501203, 6, true, false, false, true, false},
      {501203, 0, true, false, false, false, false},   {501203, 7, true, false, false, false, false},
      {600001, 21, false, true, true, false, true},    {600009, 27, false, true, true, false, true},
      {600010, 20, false, true, false, false, false},  {600000, 28, false, true, false, false, false},
      {400001, -1, false, false, false, false, false},
  };
  for (const Case& k : cases) {
    Card c = cardOf(k.cardId);
    c.fightPos = k.fightPos;
    std::string at = std::to_string(k.cardId) + "@" + std::to_string(k.fightPos);
    EXPECT_EQ(c.isHero(), k.hero) << at;
    EXPECT_EQ(c.isNpc(), k.npc) << at;
    EXPECT_EQ(c.isSoul(), k.soul) << at;
    EXPECT_EQ(c.isInSite(), k.inSite) << at;
    EXPECT_EQ(c.isInAuxSite(), k.inAux) << at;
  }
  // The type is the id without its last two digits: 501203 gives 5012.
  EXPECT_EQ(cardOf(501203).getCardTypeID(), 5012);
}

TEST(Card, NullCardHasIdMinusOneAndEqualityIsByUniqueId) {
  EXPECT_TRUE(Card().isNull());
  EXPECT_TRUE(Card::Null().isNull());
  EXPECT_EQ(&Card::Null(), &Card::NullCard());
  EXPECT_EQ(Card::Null().id, -1);
  Card zero;
  zero.id = 0;
  // Only -1 marks a null card; 0 is a usable id.
  EXPECT_FALSE(zero.isNull());
  Card other = cardOf(600001);
  Card same = cardOf(500211);
  EXPECT_TRUE(other == same);  // both have unique id 1
}

TEST(Card, SkinComesFromTheCopyThenTheWornSkinThenTheNpcRow) {
  loadRows();
  Card hero = cardOf(500211);
  // 0 means that no skin is worn, while -1 further down means that the card has no source for a
  // skin at all.
  EXPECT_EQ(hero.getSkinID(), 0);  // the type wears nothing yet
  EXPECT_EQ(hero.getSkinPrototype(), nullptr);
  SkinBag::Self()->equip(5002, 800202);
  EXPECT_EQ(hero.getSkinID(), 800202);
  Card copy = hero;
  SkinBag::Self()->equip(5002, 800201);
  EXPECT_EQ(hero.getSkinID(), 800201);  // every copy follows the worn skin
  EXPECT_EQ(copy.getSkinID(), 800201);
  copy.setSkinID(800202);
  // The copy's own skin wins, although the bag still names 800201 at this point.
  EXPECT_EQ(copy.getSkinID(), 800202);
  EXPECT_EQ(cardOf(600001).getSkinID(), 800201);
  EXPECT_EQ(cardOf(600002).getSkinID(), 0);
  EXPECT_EQ(cardOf(600099).getSkinID(), -1);  // an NPC without a row
  EXPECT_EQ(cardOf(400001).getSkinID(), -1);
}

TEST(Card, NamesComeFromTheSkinRowOrAreTheDefaultText) {
  loadRows();
  Card hero = cardOf(500211);
  // With no skin worn there is no skin row to take a name from, so both names fall back to the
  // default text.
  EXPECT_EQ(hero.getName(), "DEFAULT LOCALIZED STRING");
  EXPECT_EQ(hero.getTitleName(), "DEFAULT LOCALIZED STRING");
  SkinBag::Self()->equip(5002, 800201);
  EXPECT_EQ(hero.getName(), "Ardan");
  EXPECT_EQ(hero.getTitleName(), "Knight");
  EXPECT_EQ(cardOf(600001).getName(), "Ardan");
  hero.setSkinID(800202);
  EXPECT_EQ(hero.getName(), "cardname800202");  // a missing text shows its key
}

TEST(Card, PicturesComeFromTheSkinOrNpcRowAndAreNullWithoutOne) {
  // Declared first so that the fixture files are in place for all the lookups below.
  testing_support::FixtureResources resources("classes/data/cards");
  loadRows();
  Card hero = cardOf(500211, 2);
  EXPECT_EQ(hero.getSmallIconTexture(), nullptr);
  EXPECT_EQ(hero.getBigIconTexture(), nullptr);
  EXPECT_EQ(hero.getEyeIconTexture(), nullptr);
  EXPECT_EQ(hero.getDialogIconTexture(), nullptr);
  SkinBag::Self()->equip(5002, 800201);
  // The 02 in the card, eye and dialog files follows the hero's rarity of 2, while the small icon
  // has no number. NPC pictures use the NPC row's own skinName: 600001 shows goblin even though it
  // wears the skin of ardan.
  const std::pair<std::function<engine::Texture*()>, std::string> pictures[] = {
      {[&] { return hero.getSmallIconTexture(); }, "Icon_ardan.png"},
      {[&] { return hero.getBigIconTexture(); }, "CCBPublish/Textures/Avatar/Avatar_card/Card_ardan02.png"},
      {[&] { return hero.getEyeIconTexture(); }, "Eye_ardan02.png"},
      {[&] { return hero.getDialogIconTexture(); }, "Dialog_ardan02.png"},
      {[] { return cardOf(600001).getSmallIconTexture(); }, "CCBPublish/Textures/Avatar/Avatar_Icon/Icon_goblin.png"},
      {[] { return cardOf(600001).getBigIconTexture(); }, "CCBPublish/Textures/Avatar/Avatar_card/Card_goblin.png"},
      {[&] { return hero.getSkillIconTexture(); }, "CCBPublish/Textures/SkillIcon/fire.png"},
  };
  for (const auto& [picture, file] : pictures) {
    engine::Texture* texture = picture();
    ASSERT_NE(texture, nullptr) << file;
    EXPECT_EQ(texture->path(), resources.root() + file);
  }
  // An NPC without a row and an id that is neither hero nor NPC both give null.
  EXPECT_EQ(cardOf(600099).getSmallIconTexture(), nullptr);
  EXPECT_EQ(cardOf(400001).getBigIconTexture(), nullptr);
}

TEST(Card, SkillComesFromTheHeroRow) {
  loadRows();
  Card hero = cardOf(500211);
  EXPECT_NE(hero.getPrototype(), nullptr);
  EXPECT_EQ(hero.getSkillID(), 1001);
  EXPECT_EQ(hero.getSkillName(), "Fire");
  EXPECT_EQ(hero.getSkillDescription(), "Burns");
  // The id lies in the hero range but has no row, so the texts are empty and the icon null.
  Card unknown = cardOf(500999);
  EXPECT_EQ(unknown.getPrototype(), nullptr);
  EXPECT_EQ(unknown.getSkillName(), "");
  EXPECT_EQ(unknown.getSkillDescription(), "");
  EXPECT_EQ(unknown.getSkillIconTexture(), nullptr);
}

TEST(Card, MaxLevelIsTheWorldParameterOfTheRarity) {
  WorldParPrototype& w = WorldParPrototype::shared();
  w.maxgreencardlv = 30;
  w.maxbluecardlv = 40;
  w.maxpurplecardlv = 50;
  w.maxgoldencardlv = 60;
  w.maxspecialcardlv = 70;
  // Rarities 1 to 5 each take their own parameter; 0 and 6 lie outside and give 0.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 30}, {2, 40}, {3, 50}, {4, 60}, {5, 70}, {6, 0}};
  for (const auto& [rarity, cap] : cases) EXPECT_EQ(cardOf(500211, rarity).getMaxLevel(), cap) << rarity;
  Card c = cardOf(500211, 1);
  c.level = 29;
  EXPECT_FALSE(c.isMaxLevel());
  // Reaching the cap already counts as the maximum level.
  c.level = 30;
  EXPECT_TRUE(c.isMaxLevel());
}

TEST(Card, CooldownPercentageIsCappedByMaxCdr) {
  WorldParPrototype& w = WorldParPrototype::shared();
  w.maxcdr = 40;
  struct Case {
    int base, lvpar, cdr;
    float percent;
  };
  // The figures fit value / (value + base) * lvpar: 100 / 200 * 110 is 55 and is cut to the cap of
  // 40, and 100 / 200 * 60 is 30. With base and value both 0 the result is 0, not a division by
  // zero.
  const Case cases[] = {{100, 110, 100, 40}, {100, 60, 100, 30}, {0, 60, 0, 0}};
  for (const Case& k : cases) {
    // Rarity 1 reads the Green factors, which are keyed by rarity and attribute name.
    w.rarityFactors[{ERarity::Green, "cdr"}] = {k.base, k.lvpar};
    Card c = cardOf(500211, 1);
    c.cdr = k.cdr;
    EXPECT_FLOAT_EQ(c.calcCDRPercentage(), k.percent) << k.lvpar;
  }
  w.rarityFactors[{ERarity::Green, "cc"}] = {100, 50};
  Card c = cardOf(500211, 1);
  c.cc = 100;
  // The same calculation with the cc factors: 100 / 200 * 50 is 25.
  EXPECT_FLOAT_EQ(c.calcCCPercentage(), 25);
}
