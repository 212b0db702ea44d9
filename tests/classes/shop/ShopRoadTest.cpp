// The store and the achievements against the local server's demo world over loopback, as the veteran role (VIP
// 3, 200 gems, 50000 gold; VIP task 1 taken, 2 and 1001 done), entered from the hub through the touch router.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainMenuScene.h"
#include "data/PvEServerResponse.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/PushButton.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/GemNotEnoughDialog.h"
#include "shop/AchievementScene.h"
#include "shop/StoreBuy.h"
#include "shop/StoreItem.h"
#include "shop/StoreRewardItem.h"
#include "shop/StoreScene.h"
#include "shop/VipTaskModel.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/classes/shop/ShopNodes.h"

using namespace shop_nodes;

namespace {

// Adds the steps the tests share: entering a screen from the hub, opening a row's buy dialog and
// waiting for the server. Input goes through simulated taps, so a node has to be on view before it
// can be used.
class ShopRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    // The pane is a static that changes when the player switches panes, so it is set before and
    // after each test to make the store open on the items.
    StoreScene::defaultPane = StoreScene::kItems;
  }
  void TearDown() override {
    StoreScene::defaultPane = StoreScene::kItems;
    VeteranWorld::TearDown();
  }
  // The hub, then one of its buttons; the screen of a kind once it has settled.
  template <class Screen>
  Screen* enterFromHub(const char* selector) {
    // Restarts at the main menu on each call, so a test can go through the hub more than once.
    start(kSceneMainMenu);
    f.stepFrames(2);
    engine::Node* button = named(engine::Stage::shared().top(), selector);
    EXPECT_NE(button, nullptr) << selector;
    // The function returns a value and so cannot use ASSERT; callers must check for null
    // themselves.
    if (!button) return nullptr;
    touches.tapNode(button);
    Screen* screen = nullptr;
    EXPECT_TRUE(f.stepUntil([&] { return (screen = findIn<Screen>(engine::Stage::shared().top())) != nullptr; }, 5));
    // The screen is found as soon as it exists, so extra time is given for it to settle before
    // anything is tapped.
    f.stepFor(0.8f);
    return screen;
  }
  // Passes over an item that is hidden or whose grandparent is hidden, so the result can be
  // tapped. Null means the row is not on view, which may only mean that it has to be scrolled to.
  static StoreItem* rowOf(StoreScene* store, int id) {
    for (StoreItem* item : allIn<StoreItem>(store))
      if (item->row().id == id && item->isVisible() && item->parent()->parent()->isVisible()) return item;
    return nullptr;
  }
  StoreBuy* openDialog(StoreScene* store, int id) {
    StoreItem* row = rowOf(store, id);
    EXPECT_NE(row, nullptr) << id;
    if (!row) return nullptr;
    touches.tapNode(row->buyButton());
    StoreBuy* dialog = nullptr;
    // The dialog must be visible as well as present, and it then gets half a second before its
    // buttons are used.
    EXPECT_TRUE(f.stepUntil([&] { return (dialog = findIn<StoreBuy>(store)) != nullptr && dialog->isVisible(); }, 3));
    f.stepFor(0.5f);
    return dialog;
  }
  void awaitNoSpinner() {
    // Waits in real time because the reply comes from a server over loopback, not from stepped
    // frames. A timeout ends only this helper; the calling test goes on with the failure recorded.
    ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
  }
  // Counts what the server logged, so it shows the purchases that really went out.
  std::size_t buys() const { return server->log().count(devserver::LogQuery::forPath("/zone/1/BuyServlet")); }
};

}  // namespace

TEST_F(ShopRoad, ALimitedRowIsBoughtAtTheRisingPriceAndTheQuotaCountsDown) {
  StoreScene* store = enterFromHub<StoreScene>("storeClicked");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(text(named(store, "_curGem")), "200");
  StoreItem* row = rowOf(store, 1);  // 20 gems, 5 more per unit bought, quota 20 at VIP 3
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(text(named(row, "_cost")), "20");
  EXPECT_EQ(text(named(row, "_buyQuotaLeftNode")->childByTag(1)), "20");
  StoreBuy* dialog = openDialog(store, 1);
  ASSERT_NE(dialog, nullptr);
  touches.tapNode(named(dialog, "_plus"));
  f.stepFrames(2);
  touches.tapNode(named(dialog, "_plus"));
  f.stepFrames(2);
  ASSERT_EQ(dialog->count(), 3);
  // The dialog starts at one unit and two taps make it three. Each unit costs 5 more than the one
  // before, so the total is 20 + 25 + 30 = 75, which leaves 200 - 75 = 125 gems.
  EXPECT_EQ(text(named(dialog, "_cost")), "75");
  touches.tapNode(named(dialog, "_okButton"));
  awaitNoSpinner();
  f.stepFrames(3);
  EXPECT_EQ(buys(), 1u);
  EXPECT_EQ(User::Self()->coin, 125) << "the server charged what the dialog showed";
  EXPECT_EQ(User::Self()->getLimits(1), 3);
  EXPECT_EQ(User::Self()->getItemByProtoID(100001).itemNum, 8);
  EXPECT_EQ(findIn<StoreBuy>(store), nullptr);
  EXPECT_EQ(text(named(store, "_curGem")), "125");
  // The row is looked up again because the list may have been rebuilt after the purchase. Its next
  // price is 20 + 3 * 5 = 35 and its quota 20 - 3 = 17.
  row = rowOf(store, 1);
  EXPECT_EQ(text(named(row, "_cost")), "35") << "the unit price after three";
  EXPECT_EQ(text(named(row, "_buyQuotaLeftNode")->childByTag(1)), "17");

  // Gold goods, at the end of the list: the server checks the gold.
  f.stepFor(3.5f);  // the tip of the purchase goes by itself
  // Row 8 has to be scrolled into view, and the table given its frames, before openDialog can find
  // and tap it.
  store->paneTable(StoreScene::kItems)->setOffset(engine::Point::Zero, false);
  f.stepFrames(2);
  dialog = openDialog(store, 8);
  ASSERT_NE(dialog, nullptr);
  touches.tapNode(named(dialog, "_okButton"));
  awaitNoSpinner();
  EXPECT_EQ(User::Self()->gold, 50000 - 1500);
}

TEST_F(ShopRoad, AGemRowTheGemsDoNotCoverOpensTheGemDialogAndLeadsToRecharge) {
  StoreScene* store = enterFromHub<StoreScene>("storeClicked");
  ASSERT_NE(store, nullptr);
  StoreBuy* dialog = openDialog(store, 3);  // 100 gems each
  ASSERT_NE(dialog, nullptr);
  touches.tapNode(named(dialog, "_plus"));
  f.stepFrames(2);
  touches.tapNode(named(dialog, "_plus"));
  f.stepFrames(2);
  touches.tapNode(named(dialog, "_okButton"));
  f.stepFor(0.5f);
  GemNotEnoughDialog* gems = findIn<GemNotEnoughDialog>(engine::Stage::shared().top());
  ASSERT_NE(gems, nullptr);
  // Three units at 100 gems cost 300; the role owns 200, so 100 are missing.
  EXPECT_EQ(text(named(gems, "_payGemLabel")), "300");
  EXPECT_EQ(text(named(gems, "_needGemLabel")), "100");
  // The shortage is noticed before anything is sent, so the server must not have seen a purchase.
  EXPECT_EQ(buys(), 0u);
  touches.tapNode(named(gems, "_confirmButton"));
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kScenePay; }, 5));
}

TEST_F(ShopRoad, TheRewardsPaneAndTheAchievementsListTheTasksAndClaimOne) {
  StoreScene* store = enterFromHub<StoreScene>("storeClicked");
  ASSERT_NE(store, nullptr);
  touches.tapNode(named(store, "_rewardButton"));
  // The table stays null until the task list has arrived, which makes it the sign that the pane is
  // ready.
  ASSERT_TRUE(f.stepUntilReal([&] { return store->paneTable(StoreScene::kRewards) != nullptr; }, 20, 0.001f));
  f.stepFrames(2);
  std::vector<int> ids;
  for (const VipTaskPrototype& row : store->rewardSource().rows()) ids.push_back(row.id);
  // Task 1001 is done too, but it does not belong in this list.
  EXPECT_EQ(ids, (std::vector<int>{42, 2, 3, 4, 1})) << "42, the claimable, the open, the taken";
  EXPECT_EQ(StoreScene::defaultPane, StoreScene::kRewards);

  gm->popScene(kTransitionNone);
  f.stepFrames(3);
  AchievementScene* achievements = enterFromHub<AchievementScene>("achievementClicked");
  ASSERT_NE(achievements, nullptr);
  ASSERT_TRUE(f.stepUntilReal([&] { return achievements->table() != nullptr; }, 20, 0.001f));
  f.stepFrames(2);
  EXPECT_EQ(achievements->table()->cellCount(), 4) << "no rate-the-game row on this channel";
  StoreRewardItem* claimable = nullptr;
  // Cells are searched by task id because their position depends on the sorting by state.
  for (StoreRewardItem* item : allIn<StoreRewardItem>(achievements))
    if (item->taskId() == 2) claimable = item;
  ASSERT_NE(claimable, nullptr);
  EXPECT_TRUE(claimable->getButton()->isEnabled());
  touches.tapNode(claimable->getButton());
  awaitNoSpinner();
  f.stepFor(0.5f);
  EXPECT_TRUE(achievements->model()->hasTakenReward(2));
  EXPECT_EQ(User::Self()->getItemByProtoID(100010).itemNum, 5) << "two advancement crystals";
  ConfirmDialog* drop = findIn<ConfirmDialog>(engine::Stage::shared().top());
  EXPECT_NE(drop, nullptr) << "the reward's dialog";
  // With task 2 claimed, nothing inside the achievement range is left to claim.
  EXPECT_FALSE(achievements->model()->hasCanReward()) << "task 1001 counts for the activity, not the badge";
}

TEST_F(ShopRoad, EveryTransferFaultOfAPurchaseEndsCleanly) {
  StoreScene* store = enterFromHub<StoreScene>("storeClicked");
  ASSERT_NE(store, nullptr);
  road_faults::Road road;
  road.route = devserver::Match::servlet("BuyServlet");
  // Runs once for each fault. A failed attempt may leave the dialog open, in which case it is
  // reused; otherwise it is opened again, so every round presses the same button on row 1.
  road.post = [&] {
    StoreBuy* dialog = findIn<StoreBuy>(store);
    if (!dialog || !dialog->isVisible()) dialog = openDialog(store, 1);
    ASSERT_NE(dialog, nullptr);
    touches.tapNode(named(dialog, "_okButton"));
  };
  road.role = role;
  road_faults::run(f, *server, road);
  // Six purchase requests reach the server, yet only one may be charged: 200 - 20 = 180. A fault
  // that led to a second charge would show up here.
  EXPECT_EQ(User::Self()->coin, 180) << "one bought, at 20 gems";
  EXPECT_EQ(buys(), 6u) << "one request a row";
}
