/*
 * Drives the hero level-up screen inside a stepped scene: the cost label, the chain of effect
 * timelines and the confirm dialog. The fixture fills the experience tables and the shared
 * parameters, loads one hero and a stack of three soul units, and only then loads the layout and
 * attaches the screen. Tests choose the target by uid but the foods by cell index, so they depend
 * on the hero being entry 0 and the three units being entries 1 to 3.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "data/HeroExpPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/layout/Timelines.h"
#include "engine/ui/TextHolder.h"
#include "heroes/growth/HeroLevelUpConfirmLayer.h"
#include "heroes/growth/HeroLevelUpScene.h"
#include "tests/classes/heroes/ShownTexts.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"
#include "tests/support/TouchInjector.h"

namespace {

struct HeroLevelUpSceneTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    addRow<HeroExpPrototype>(R"({"iD": 1, "greenEXP": 100, "greenofferEXP": 30})");
    addRow<HeroExpPrototype>(R"({"iD": 2, "greenEXP": 200, "greenofferEXP": 40})");
    RoleExpPrototype role;
    role.npclv = 2;
    // Role level 1 maps to npclv 2, so a soul unit is worth the greenofferEXP of row 2, 40, and
    // not the 30 of row 1.
    DBTableBase<RoleExpPrototype, int>::addData(1, role);
    WorldParPrototype::shared().maxgreencardlv = 30;
    WorldParPrototype::shared().cardUpgradeArg = 200;
    const char* text = R"({"role": {"level": 1, "gold": 500},
      "card": [{"id": 1, "cardId": 500111, "rarity": 1, "level": 1, "fightPos": 1, "modifyType": 1},
               {"id": 2, "cardId": 600001, "rarity": 1, "level": 1, "num": 3, "modifyType": 1}]})";
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
    screen = dynamic_cast<HeroLevelUpScene*>(loadCCB(HeroLevelUpScene::kLayout));
    ASSERT_NE(screen.get(), nullptr);
    scene->addChild(screen.get());
    f.step();
  }
  // The timelines the screen runs from now until none runs, in order.
  std::vector<std::string> chain(const std::function<void(const std::string&)>& onEach = {}) {
    std::vector<std::string> names;
    // The cap of 600 steps of 0.05 s gives up after 30 s of game time, so an endless effect cannot
    // hang the test. The running timeline is sampled once per step and a name is recorded when it
    // differs from the last one, so a timeline replayed directly after itself counts once. An idle
    // screen ends the loop only after something has run.
    for (int i = 0; i < 600; ++i) {
      const std::string& running = screen->timelines()->running();
      if (!running.empty() && (names.empty() || names.back() != running)) {
        names.push_back(running);
        // Called while the named timeline is still running, so the callback can interrupt it.
        if (onEach) onEach(running);
      }
      if (running.empty() && !names.empty()) break;
      f.step(0.05f);
    }
    return names;
  }
  // The leading :: reaches the free helper; without it the name would find this member.
  bool showsText(const std::string& text) { return ::showsText(screen.get(), text); }
  engine::Retained<HeroLevelUpScene> screen;
};

}  // namespace

TEST_F(HeroLevelUpSceneTest, TheCostIsZeroWithoutATargetAndFollowsTheFoods) {
  EXPECT_EQ(screen->selection().state(), HeroLevelUpSelection::kChooseTarget);
  EXPECT_TRUE(showsText("0"));
  screen->setDefaultCard(1);
  for (int i = 1; i <= 3; ++i) screen->cellTouched(i);  // three soul units at npclv 2: 3 × 40 = 120 → cost 24
  EXPECT_TRUE(showsText("24"));
}

TEST_F(HeroLevelUpSceneTest, ThreeFoodsPlayTheChainAndATouchJumpsToTheEnd) {
  screen->setDefaultCard(1);
  for (int i = 1; i <= 3; ++i) screen->cellTouched(i);
  screen->playEffect();
  EXPECT_EQ(chain(), (std::vector<std::string>{"Hero_Start", "Ball1", "Ball2", "Ball3", "Hero_End"}));
  EXPECT_TRUE(screen->selection().foods().empty()) << "emptied when the effect ends";

  // The first effect emptied the foods but kept the target, so only the foods are chosen again.
  for (int i = 1; i <= 3; ++i) screen->cellTouched(i);
  screen->playEffect();
  testing_support::TouchInjector touches;
  std::vector<std::string> names = chain([&](const std::string& name) {
    // The tap lands during the first ball: Ball2 and Ball3 are skipped, yet Hero_End still has to
    // play.
    if (name == "Ball1") touches.tap(engine::Point(10, 10));
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Hero_Start", "Ball1", "Hero_End"}));
}

TEST_F(HeroLevelUpSceneTest, TwoTapsOpenOneConfirm) {
  screen->setDefaultCard(1);
  screen->cellTouched(1);
  screen->levelUpClicked(nullptr);
  // No frame passes between the two clicks, so the second must be turned away by what the first
  // did at once.
  screen->levelUpClicked(nullptr);
  int dialogs = 0;
  // Each direct child of the scene adds 1 if it is a confirm layer and 0 otherwise, so a second
  // dialog would be counted even if it had the same tag.
  for (engine::Node* n : scene->children()) dialogs += dynamic_cast<HeroLevelUpConfirmLayer*>(n) != nullptr;
  EXPECT_EQ(dialogs, 1);
  EXPECT_NE(dynamic_cast<HeroLevelUpConfirmLayer*>(scene->childByTag(HeroLevelUpScene::kConfirmTag)), nullptr);
}
