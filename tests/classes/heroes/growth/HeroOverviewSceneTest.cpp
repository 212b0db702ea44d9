/*
 * Covers the hero overview screen: its experience bar, and what it hands to the level-up and skin
 * screens it opens. The fixture loads two cards of the same kind at different levels, runs the
 * overview as the first scene of the stage and finds the layer by its tag. Tests must call setCard
 * before they press a button, and must let the fade finish before they look at the top of the
 * stage.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "data/HeroExpPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "heroes/growth/HeroLevelUpScene.h"
#include "heroes/growth/HeroOverviewScene.h"
#include "heroes/growth/HeroSkinScene.h"
#include "tests/classes/heroes/ShownTexts.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"

namespace {

struct HeroOverviewSceneTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    engine::Files::shared().setSearchPaths({writable.path(), "", "Json"});  // the function locks
    // The only need listed is the green one of level 1, so the card at level 7 finds no row.
    addRow<HeroExpPrototype>(R"({"iD": 1, "greenEXP": 100})");
    const char* text =
        R"({"role": {"level": 30}, "card": [{"id": 1, "cardId": 500111, "rarity": 1, "level": 1, "exp": 40, "hp": 640,
      "modifyType": 1}, {"id": 2, "cardId": 500111, "rarity": 1, "level": 7, "exp": 40, "modifyType": 1}]})";
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
    engine::Stage::shared().runFirst(HeroOverviewScene::scene());
    // A frame is stepped before the running scene is asked for its layer.
    f.step();
    screen =
        dynamic_cast<HeroOverviewScene*>(engine::Stage::shared().running()->childByTag(HeroOverviewScene::kLayerTag));
    ASSERT_NE(screen, nullptr);
  }
  // The first child of the scene on top of the stage, as a T.
  template <class T>
  static T* topScreen() {
    // Gives null when the stage is empty, the scene has no child or the first child is of another
    // type, so a caller's assertion covers all three.
    engine::Scene* top = engine::Stage::shared().top();
    return top && !top->children().empty() ? dynamic_cast<T*>(top->children().front()) : nullptr;
  }
  HeroOverviewScene* screen = nullptr;  // not retained: the running scene holds it
};

}  // namespace

TEST_F(HeroOverviewSceneTest, TheBarFollowsTheLevelsNeedAndIsEmptyWithoutARow) {
  screen->setCard(User::Self()->getCardByUID(1));
  ASSERT_NE(screen->expBar(), nullptr);
  // 40 of the 100 experience that level 1 needs.
  EXPECT_FLOAT_EQ(screen->expBar()->percentage(), 40.0f);
  EXPECT_TRUE(showsText(screen, "640"));
  // The same 40 experience as card 1, so a bar left over from the previous card would still read
  // 40 and fail here.
  screen->setCard(User::Self()->getCardByUID(2));
  EXPECT_FLOAT_EQ(screen->expBar()->percentage(), 0.0f) << "level 7 has no row";
}

TEST_F(HeroOverviewSceneTest, LevelUpOpensWithoutAHeroAndSkinsWithThisOne) {
  screen->setCard(User::Self()->getCardByUID(1));
  screen->levelUpClicked(nullptr);
  f.stepFor(1.0f);  // the fade hands over
  auto* levelUp = topScreen<HeroLevelUpScene>();
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->selection().state(), HeroLevelUpSelection::kChooseTarget);
  // -1 stands for no target: the card set on the overview is not passed along, unlike with the
  // skin button.
  EXPECT_EQ(levelUp->selection().targetUid(), -1);
}

TEST_F(HeroOverviewSceneTest, TheSkinButtonHandsTheCardOn) {
  screen->setCard(User::Self()->getCardByUID(1));
  screen->skinClicked(nullptr);
  f.stepFor(1.0f);  // the fade hands over
  auto* skins = topScreen<HeroSkinScene>();
  // The player data lists no skins at all, so the selection has to come from the card's type.
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->selectedSkin(), 800101) << "type 5001 wears none: its default skin";
}
