// The hub's activity bar: which things it shows, and what a tap on one of them does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/ActivityBarDelegate.h"
#include "app/MainMenuScene.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Frames.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "platform/JavaBridge.h"
#include "runtime/CCTableViewBlock.h"
#include "shop/ActivityButton.h"
#include "shop/FirstPayBonusDialog.h"
#include "shop/LuckyRollerScene.h"
#include "shop/OfferWallTapjoy.h"
#include "shop/RestoreEnergyLayer.h"
#include "shop/Thing.h"
#include "tests/classes/app/HubFixture.h"

namespace {

// A thing whose showing the test decides.
class ShownThing : public Thing {
 public:
  explicit ShownThing(int type) : _type(type) {}
  bool isShown() const override { return shown; }
  bool isHappened() const override { return false; }
  int getType() override { return _type; }
  bool shown = true;

 private:
  int _type;
};

// Reduces the things to their types, so one comparison covers both membership and order.
std::vector<int> typesOf(const std::deque<Thing*>& things) {
  std::vector<int> types;
  for (Thing* t : things) types.push_back(t->getType());
  return types;
}

}  // namespace

TEST(ActivityBarDelegate, KeepsTheShownThingsAndReloadsOncePerChange) {
  // The things live on the test's stack and the bar gets plain pointers to them. Declared before
  // the bar, they are destroyed after it.
  ShownThing a(1), b(6), c(14);
  std::vector<Thing*> all = {&a, &b, &c};
  ActivityBarDelegate bar;
  PostCounter reloads("TriggerActivityBarReload");
  // A true result goes with exactly one reload post. Offering the same things again returns false
  // and posts nothing.
  EXPECT_TRUE(bar.updateItemsFrom(all));
  EXPECT_EQ(typesOf(bar.shownThings()), (std::vector<int>{1, 6, 14}));
  EXPECT_EQ(reloads.count(), 1);
  EXPECT_FALSE(bar.updateItemsFrom(all));
  EXPECT_EQ(reloads.count(), 1);
  // Flipping the flag alone changes nothing on the bar; the next updateItemsFrom notices it and
  // drops 6 from between 1 and 14, keeping the order of the rest.
  b.shown = false;
  EXPECT_TRUE(bar.updateItemsFrom(all));
  EXPECT_EQ(typesOf(bar.shownThings()), (std::vector<int>{1, 14}));
  EXPECT_EQ(reloads.count(), 2);
  EXPECT_FALSE(bar.updateItemsFrom(all));
  EXPECT_EQ(reloads.count(), 2);
}

TEST_F(HubFixture, UnchangedThingsReloadNothing) {
  player(20);
  MainMenuScene* menu = enterHub();
  // The counter starts after the hub is entered, so the first filling of the bar is not counted.
  // Three seconds then cover several rebuilds, none of which may post.
  PostCounter reloads("TriggerActivityBarReload");
  f.stepFor(3.0f);
  EXPECT_EQ(reloads.count(), 0);
  EXPECT_EQ(menu->activityTable()->cellCount(), 3);
}

TEST_F(HubFixture, TappedCellOpensItsActivity) {
  player(20);
  MainMenuScene* menu = enterHub();
  CCTableViewBlock* table = menu->activityTable();
  ASSERT_NE(table, nullptr);
  engine::ListCell* first = table->cellAtIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ActivityBarDelegate::buttonOf(first)->tag(), 5);
  touches.tapNode(ActivityBarDelegate::buttonOf(first));
  f.step();
  EXPECT_EQ(topTag(), kSceneMonthlyCard);
  // Depth 2 means the card screen lies over the hub, which stays on the stage beneath it.
  EXPECT_EQ(engine::Stage::shared().depth(), 2u);
}

TEST_F(HubFixture, TappedMeditationCellShowsItsDialog) {
  player(20);
  MainMenuScene* menu = enterHub();
  // Index 2 is the last of the three cells that a level 20 player sees here.
  touches.tapNode(ActivityBarDelegate::buttonOf(menu->activityTable()->cellAtIndex(2)));
  f.stepFrames(2);
  // The dialog is a node inside the hub's scene and not a scene of its own, so the top tag stays
  // the hub's.
  EXPECT_EQ(topTag(), kSceneMainMenu);
  std::vector<RestoreEnergyLayer*> dialogs = onTop<RestoreEnergyLayer>();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0]->isVisible());
}

TEST_F(HubFixture, ActivityClicksOpenTheirScreens) {
  struct Case {
    int type;
    int sceneId;
  };
  const Case cases[] = {{1, kSceneMilepost},      {4, kSceneFirstPayX3},         {5, kSceneMonthlyCard},
                        {8, kSceneRedBag},        {9, kSceneRankCompetition},    {10, kSceneLevelCompetition},
                        {11, kSceneTaskActivity}, {12, kSceneConsumptionRefund}, {13, kSceneTwistedFate},
                        {15, kSceneBushActivity}, {16, kSceneDungeonActivity},   {17, kSceneCombatRank}};
  player(20);
  MainMenuScene* menu = enterHub();
  for (const Case& c : cases) {
    // Calling the handler directly reaches all twelve kinds, although this player's bar has only
    // three cells.
    menu->onActivityButtonClicked(c.type);
    EXPECT_EQ(topTag(), c.sceneId) << c.type;
    EXPECT_EQ(engine::Stage::shared().depth(), 2u) << c.type;
    // Each case must start with the hub alone on the stage; without the pop, the second case would
    // find depth 3 instead of 2.
    gm->popScene(kTransitionNone);
    f.stepFrames(2);
  }
}

TEST_F(HubFixture, LuckyRollerReplacesTheHub) {
  player(20);
  MainMenuScene* menu = enterHub();
  menu->onActivityButtonClicked(18);
  EXPECT_EQ(topTag(), kSceneLuckyRoller);
  // Depth 1 shows that the hub was replaced, unlike the pushed screens above, which leave it
  // underneath at depth 2.
  EXPECT_EQ(engine::Stage::shared().depth(), 1u);
  f.stepFor(1.0f);
  auto* roller = dynamic_cast<LuckyRollerScene*>(engine::Stage::shared().running()->children().front());
  ASSERT_NE(roller, nullptr);
  EXPECT_TRUE(roller->isInfoSet());
}

TEST_F(HubFixture, OtherActivityClicksOpenDialogsAndWalls) {
  player(20);
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  // The record is emptied before the hub opens, so calls made while entering it are in the list
  // too.
  bridge.clearCalls();
  MainMenuScene* menu = enterHub();
  menu->onActivityButtonClicked(3);
  EXPECT_EQ(onTop<FirstPayBonusDialog>().size(), 1u);
  menu->onActivityButtonClicked(101);
  menu->onActivityButtonClicked(2);
  menu->onActivityButtonClicked(99);
  // The checks below ask only that both method names occur somewhere in the record; they do not
  // tie a call to a particular click.
  std::vector<std::string> methods;
  for (const auto& call : bridge.calls()) methods.push_back(call.method);
  EXPECT_NE(std::find(methods.begin(), methods.end(), "present"), methods.end());
  EXPECT_NE(std::find(methods.begin(), methods.end(), "getJavaActivity"), methods.end());
  EXPECT_EQ(topTag(), kSceneMainMenu);
}

TEST_F(HubFixture, ClosedBarLockHidesTheBarAndReadsNoThings) {
  player(2);  // "activity-bar" opens at level 3
  MainMenuScene* menu = enterHub();
  f.stepFor(2.0f);
  EXPECT_FALSE(menu->boundMember("_activityTableViewHolder")->isVisible());
  // With the lock closed there is no table at all, even after two seconds of frames, so
  // activityTable() can be null on a valid hub.
  EXPECT_EQ(menu->activityTable(), nullptr);
  EXPECT_TRUE(menu->activityBar().manager().things().empty());
}

TEST_F(HubFixture, AButtonBuiltAfterReturningToTheHubKeepsItsImage) {
  player(20);
  MainMenuScene* menu = enterHub();
  gm->pushSceneWithID(kSceneMonthlyCard, kTransitionNone);
  f.stepFrames(2);
  gm->popScene(kTransitionNone);  // purges the caches
  f.stepFrames(2);
  // Set only after the return to the hub, so that the fourth button is built when the caches have
  // already been emptied.
  User::Self()->dailyReward[0] = true;  // the daily reward comes onto the bar
  f.stepFor(1.1f);
  ASSERT_EQ(menu->activityTable()->cellCount(), 4);
  // The bar grows from three cells to four, and the new one stands at the end, at index 3.
  ActivityButton* daily = ActivityBarDelegate::buttonOf(menu->activityTable()->cellAtIndex(3));
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->tag(), 6);
  auto* normal = dynamic_cast<engine::Sprite*>(daily->button()->background(engine::ButtonState::Normal));
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(normal->frame(), nullptr);
  // Compares pointers, not names: the button must show the very frame the cache holds now, and not
  // one left from before the purge.
  EXPECT_EQ(normal->frame(), engine::Frames::shared().frame("MainMenu_Bonus_Daily.png"));
  // The player is shared by the process, so the reward flag set above would otherwise put a fourth
  // cell on the bar in later tests.
  User::Self()->clear();
}
