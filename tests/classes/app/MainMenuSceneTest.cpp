// The hub's entry buttons, driven by taps through the touch router.
#include <gtest/gtest.h>

#include "app/MainMenuScene.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TapItem.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "runtime/CCTableViewBlock.h"
#include "shop/Thing.h"
#include "tests/classes/app/HubFixture.h"

namespace {

// One entry button and the screen it opens. A pushed screen lies over the hub, which gives a stage
// depth of 2; any other replaces the hub and leaves 1.
struct ButtonCase {
  const char* member;
  int sceneId;
  bool pushed;
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.member; }
};

// HubFixture is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HubButtons : public HubFixture, public ::testing::WithParamInterface<ButtonCase> {};

}  // namespace

TEST_P(HubButtons, TapOpensItsScreen) {
  // Level 20 is high enough for every entry in the list; at level 4 several of them are hidden.
  player(20);
  enterHub();
  tapMember(GetParam().member);
  EXPECT_EQ(topTag(), GetParam().sceneId);
  EXPECT_EQ(engine::Stage::shared().depth(), GetParam().pushed ? 2u : 1u);
  // The top scene changes with the tap, but the running scene is checked after a second of frames,
  // which leaves time for a transition to end.
  f.stepFor(1.0f);
  EXPECT_EQ(engine::Stage::shared().running()->tag(), GetParam().sceneId);
}

INSTANTIATE_TEST_SUITE_P(Entries, HubButtons,
                         ::testing::Values(ButtonCase{"_inhibitorMenuItem", kSceneInhibitor, false},
                                           ButtonCase{"_equipMenuItem", kSceneEquipMain, false},
                                           ButtonCase{"_lotteryMenuItem", kSceneLottery, false},
                                           ButtonCase{"_noticeMenuItem", kSceneNotice, true},
                                           ButtonCase{"_rankMenuItem", kSceneLadder, true},
                                           ButtonCase{"_taskMenuItem", kSceneDailyQuest, false},
                                           ButtonCase{"_settingMenuItem", kSceneSetting, true},
                                           ButtonCase{"_friendMenuItem", kSceneFriend, true},
                                           ButtonCase{"_achievementMenuItem", kSceneAchievement, true},
                                           ButtonCase{"_handbookMenuItem", kSceneHandbook, false},
                                           ButtonCase{"_bagMenuItem", kSceneBag, true},
                                           ButtonCase{"_formationMenuItem", kSceneHeroFormation, true}),
                         [](const auto& info) { return std::string(info.param.member).substr(1); });

TEST_F(HubFixture, ButtonsWithoutMembersOpenTheirScreens) {
  player(20);
  MainMenuScene* menu = enterHub();
  // The store, the tower and the recharge button: found by what they are in the layout.
  engine::Node* root = menu;
  // These buttons have no member name, so the test depends on the tags in the layout: 3 for the
  // grid, 14 for the store and 15 for the tower.
  engine::Node* grid = root->childByTag(3);
  ASSERT_NE(grid, nullptr);
  touches.tapNode(grid->childByTag(14));
  f.step();
  EXPECT_EQ(topTag(), kSceneStore);
  // The store lies over the hub, so popping it brings back the same hub and the grid pointer is
  // still good for the second tap.
  gm->popScene(kTransitionNone);
  f.stepFor(0.1f);
  touches.tapNode(grid->childByTag(15));
  f.step();
  EXPECT_EQ(topTag(), kSceneGeocentricAdventure);
}

TEST_F(HubFixture, PayButtonPushesTheRechargeScreen) {
  player(20);
  MainMenuScene* menu = enterHub();
  // The recharge button is found by its tags too: child 9 of child 1.
  touches.tapNode(menu->childByTag(1)->childByTag(9));
  f.step();
  EXPECT_EQ(topTag(), kScenePay);
  EXPECT_EQ(engine::Stage::shared().depth(), 2u);
}

TEST_F(HubFixture, LockedEntriesAndTheirCaptionsAreHidden) {
  // Level 4 is one short of the level that opens the inhibitor entry, as the next test shows. A
  // locked entry with a caption must hide both, or the caption would be left standing alone.
  player(4);
  MainMenuScene* menu = enterHub();
  for (const char* name : {"_inhibitorMenuItem", "_inhibitorLabel", "_equipMenuItem", "_equipLabel", "_robMenuItem",
                           "_robLabel", "_rankMenuItem", "_taskMenuItem", "_friendMenuItem", "_achievementMenuItem"})
    EXPECT_FALSE(menu->boundMember(name)->isVisible()) << name;
  // These entries have to be there at level 4 as well.
  for (const char* name : {"_lotteryMenuItem", "_lotteryLabel", "_bagMenuItem", "_exploreMenuItem",
                           "_formationMenuItem", "_noticeMenuItem", "_handbookMenuItem", "_settingMenuItem"})
    EXPECT_TRUE(menu->boundMember(name)->isVisible()) << name;
  // A hidden entry takes no tap.
  tapMember("_inhibitorMenuItem");
  EXPECT_EQ(topTag(), kSceneMainMenu);
}

TEST_F(HubFixture, FunctionOpenedElsewhereShowsOnReturn) {
  player(4);
  MainMenuScene* menu = enterHub();
  ASSERT_FALSE(menu->boundMember("_inhibitorMenuItem")->isVisible());
  // The settings screen is pushed, so this hub stays alive underneath while the level changes.
  tapMember("_settingMenuItem");
  f.stepFor(1.0f);
  // Going from 4 to 5 unlocks the inhibitor while the hub is covered. The test posts no
  // notification, so the hub must bring its buttons up to date by the time it is shown again.
  merge(R"({"role":{"level":5}})");
  gm->popScene(kTransitionNone);
  f.stepFrames(2);
  EXPECT_TRUE(menu->boundMember("_inhibitorMenuItem")->isVisible());
  EXPECT_TRUE(menu->boundMember("_inhibitorLabel")->isVisible());
  // The tap proves that the entry works again and is not merely visible.
  tapMember("_inhibitorMenuItem");
  EXPECT_EQ(topTag(), kSceneInhibitor);
}

TEST_F(HubFixture, FormationScreenPopsBackWhenItCompletes) {
  player(20);
  enterHub();
  tapMember("_formationMenuItem");
  ASSERT_EQ(topTag(), kSceneHeroFormation);
  f.stepFor(1.0f);
  engine::Scene* formation = engine::Stage::shared().top();
  ASSERT_FALSE(formation->children().empty());
  // The formation layer has to be the first child of its scene for this cast to find it.
  auto* screen = dynamic_cast<HeroFormationLayer*>(formation->children().front());
  ASSERT_NE(screen, nullptr);
  // The handler is called directly and without a sender, so it must not depend on one.
  screen->closeClicked(nullptr);
  f.stepFor(1.0f);
  EXPECT_EQ(topTag(), kSceneMainMenu);
  // A depth of 1 shows that the screen was popped; a second hub pushed on top would have the right
  // tag too.
  EXPECT_EQ(engine::Stage::shared().depth(), 1u);
}

TEST_F(HubFixture, BagButtonClearsTheBagBadge) {
  player(20);
  MainMenuScene* menu = enterHub();
  BadgeManager::shared()->setBadgeNum(EBadgeType::Bag, 2);
  f.stepFor(1.0f);
  EXPECT_TRUE(menu->boundMember("_bagBadge")->isVisible());
  tapMember("_bagMenuItem");
  // Opening the bag clears the whole count, from 2 to 0, instead of taking one off.
  EXPECT_EQ(BadgeManager::shared()->getBadgeNum(EBadgeType::Bag), 0);
}

TEST_F(HubFixture, ActivityBarIsAbsentWhileLocked) {
  player(2);
  MainMenuScene* menu = enterHub();
  // While the bar is locked there is no table at all, so users of activityTable() must be ready
  // for null.
  EXPECT_EQ(menu->activityTable(), nullptr);
  EXPECT_FALSE(menu->boundMember("_activityTableViewHolder")->isVisible());
  EXPECT_TRUE(menu->activityBar().shownThings().empty());
  // Two more seconds of frames make sure that nothing fills the bar later.
  f.stepFor(2.0f);
  EXPECT_TRUE(menu->activityBar().shownThings().empty());
}

TEST_F(HubFixture, ActivityBarShowsTheThingsOfTheFile) {
  player(20);
  MainMenuScene* menu = enterHub();
  ASSERT_NE(menu->activityTable(), nullptr);
  EXPECT_TRUE(menu->boundMember("_activityTableViewHolder")->isVisible());
  std::vector<int> types;
  for (Thing* thing : menu->activityBar().shownThings()) types.push_back(thing->getType());
  // The order counts as well: it is the order shown, not ascending type numbers.
  EXPECT_EQ(types, (std::vector<int>{5, 17, 14}));
  // One cell for each of the three things.
  EXPECT_EQ(menu->activityTable()->cellCount(), 3);
  // The table has to be registered with the touch router under the priority the hub sets aside for
  // it.
  EXPECT_EQ(engine::TouchRouter::shared().priorityOf(menu->activityTable()), MainMenuScene::kActivityBarPriority);
}
