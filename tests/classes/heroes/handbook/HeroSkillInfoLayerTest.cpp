/*
 * Checks the skill panel in its two modes, filled from a hero prototype or from a card the player
 * owns, and then its pop-up skill description. The fixture adds the table rows, texts and player
 * cards that the expected numbers come from. Values are read back by finding a caption among the
 * panel's children and taking the text after it. The description follows the buttons frame by
 * frame, so those checks step the frame first.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/User.h"
#include "engine/ui/TextHolder.h"
#include "heroes/formation/HeroFormationFateMenu.h"
#include "heroes/handbook/HeroSkillInfoLayer.h"
#include "tests/classes/heroes/formation/FateFixture.h"
#include "tests/support/JsonSame.h"

namespace {

struct HeroSkillInfoLayerTest : FateFixture {
  void SetUp() override {
    FateFixture::SetUp();
    // The row has no ba_AP, which is why the prototype panel is expected to show 0 for AP.
    addRow<HeroPrototype>(
        R"({"iD": 500401, "rarity": 2, "ba_HP": 900, "ba_AD": 80, "ba_AR": 30, "ba_MR": 20, "ba_MS": 340,
            "skill01ID": 1001, "skill02ID": 1002, "skill03ID": 1003})");
    addRow<SkillPrototype>(R"({"iD": 1001, "skillname": "skillname1001"})");
    // No text is loaded under the key "nameless", so this skill exercises the fallback to its id,
    // "1003".
    addRow<SkillPrototype>(R"({"iD": 1003, "skillname": "nameless"})");
    // The id 22 matches the fightPos of card 8 below, and par 0.1 is the share of that card's
    // fightValue that reaches the owned hero.
    addRow<HeroAuxiliaryFormationPrototype>(R"({"iD": 22, "openlv": 1, "par": 0.1})");
    loadTexts({{"skillname1001", "Cleave"}, {"skillname1002", "Blaze"}, {"fateactive", "[#|$]"}});
    addFates(500401, {fate(1, cond(5002, 1, 1))});
    Json::Value player;
    const char* text = R"({"card": [
      {"id": 7, "cardId": 500401, "rarity": 2, "level": 3, "fightPos": 1, "hp": 1000, "ad": 90, "ap": 5, "ar": 31,
       "mr": 21, "ms": 345, "modifyType": 1},
      {"id": 8, "cardId": 500201, "rarity": 3, "level": 3, "fightPos": 22, "fightValue": 1234, "modifyType": 1}]})";
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
  }
  std::string shown(engine::Node* label) {
    auto* t = dynamic_cast<engine::TextHolder*>(label);
    return t ? t->text() : "<none>";
  }
};

std::string labelAfter(engine::Node* area, const std::string& caption) {
  bool next = false;
  for (engine::Node* n : area->children()) {
    auto* t = dynamic_cast<engine::TextHolder*>(n);
    if (!t) continue;
    if (next) return t->text();
    next = t->text() == caption;
  }
  return "<none>";
}

}  // namespace

TEST_F(HeroSkillInfoLayerTest, APrototypePanelShowsItsBaseValuesAndNoAbilityPower) {
  engine::Retained<HeroSkillInfoLayer> layer(HeroSkillInfoLayer::make());
  ASSERT_TRUE(layer);
  EXPECT_FALSE(layer->skillDescNode()->isVisible());
  Card hero = card(0, 500401, 0, 2, 800401);
  layer->setCardID(500401, hero, false);
  engine::Node* area = layer->childByTag(2);
  EXPECT_EQ(labelAfter(area, "HP"), "900");
  EXPECT_EQ(labelAfter(area, "AP"), "0");
  EXPECT_EQ(labelAfter(area, "MS"), "340");
  int fates = 0;
  int blocks = 0;
  // Builds the same fate block separately to learn its height, so the expectations follow the real
  // layout instead of a fixed number. The panel's extent is that height plus a constant, and the
  // block is shifted down by its own height.
  engine::Retained<engine::Node> alone(
      HeroFormationFateMenu::setFate({hero}, {500401}, fates, false, true, false, blocks));
  EXPECT_EQ(layer->getSizeYCount(), fates + HeroSkillInfoLayer::kPanelExtent);
  EXPECT_EQ(layer->fateNode()->children().front()->position().y, -fates);
}

TEST_F(HeroSkillInfoLayerTest, AnOwnedHeroGetsTheAuxiliarySitesShares) {
  engine::Retained<HeroSkillInfoLayer> layer(HeroSkillInfoLayer::make());
  Card hero = User::Self()->getCardByUID(7);
  layer->setCardUID(7, hero, true);
  engine::Node* area = layer->childByTag(2);
  // Card 8 has fightValue 1234, yet HP and AP stay at the card's own 1000 and 5; only AD takes the
  // share.
  EXPECT_EQ(labelAfter(area, "HP"), "1000");
  EXPECT_EQ(labelAfter(area, "AD"), "213");  // 90 + truncate(1234 x 0.1)
  EXPECT_EQ(labelAfter(area, "AP"), "5");
}

TEST_F(HeroSkillInfoLayerTest, AHeldSkillShowsUntilReleasedAndIsNotRefilledMeanwhile) {
  HeroSkillInfoLayer* layer = HeroSkillInfoLayer::make();
  // The scene owns the layer from here on, and being in the tree lets the frame steps below reach
  // it.
  scene->addChild(layer);
  Card hero = card(0, 500401, 0, 2, 800401);
  layer->setCardID(500401, hero, false);
  layer->skillButton(0)->selected();
  f.step();
  ASSERT_TRUE(layer->skillDescNode()->isVisible());
  engine::Node* name = layer->skillDescNode()->children().front();
  EXPECT_EQ(shown(name), "Cleave");
  // One button is released and another pressed within the same frame, so the description never
  // sees a moment with nothing held. It keeps "Cleave" until a frame passes with all buttons up,
  // and only the next press fills it again.
  layer->skillButton(0)->unselected();
  layer->skillButton(1)->selected();
  f.step();
  EXPECT_EQ(shown(name), "Cleave");
  layer->skillButton(1)->unselected();
  f.step();
  EXPECT_FALSE(layer->skillDescNode()->isVisible());
  layer->skillButton(2)->selected();
  f.step();
  EXPECT_EQ(shown(name), "1003");
}
