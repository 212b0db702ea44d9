/*
 * Opens the defeat tips over a running scene and taps their shortcuts by name. An open target
 * replaces the scene and a locked one only raises a hint.
 */
#include <gtest/gtest.h>

#include "battle/BattleLoseConfirmDialog.h"
#include "battle/BattleLoseConfirmDialogForPve.h"
#include "runtime/HintDialog.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

struct BattleLoseConfirmDialogTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    start(kSceneSetting);
  }
};

}  // namespace

TEST_F(BattleLoseConfirmDialogTest, AShortcutReplacesTheSceneAndRunsNeitherCallback) {
  // Both callbacks raise the same counter, so 0 at the end proves that neither ran.
  int ran = 0;
  BattleLoseConfirmDialogForPve* tips = BattleLoseConfirmDialogForPve::make();
  ASSERT_TRUE(tips);
  tips->setConfirmCallback(CallbackHelper::create([&] { ++ran; }));
  tips->setCancelCallback(CallbackHelper::create([&] { ++ran; }));
  engine::Stage::shared().running()->addChild(tips);
  tips->show();
  f.step();
  // bindTap turns the handler's name from the layout into a callable, which is then called
  // directly with no sender.
  tips->bindTap(tips, "inhibitorClicked")(nullptr);
  // The scene change needs frames to take effect, so the top scene is read only after a few steps.
  for (int i = 0; i < 5; ++i) f.step();
  EXPECT_EQ(topTag(), kSceneInhibitor);
  EXPECT_EQ(ran, 0);
}

TEST_F(BattleLoseConfirmDialogTest, EachShortcutNamesItsScene) {
  EXPECT_EQ(BattleLoseConfirmDialog::shortcutScene("inhibitorClicked"), kSceneInhibitor);
  EXPECT_EQ(BattleLoseConfirmDialog::shortcutScene("storeClicked"), kSceneStore);
  EXPECT_EQ(BattleLoseConfirmDialog::shortcutScene("equipClicked"), kSceneEquipMain);
  EXPECT_EQ(BattleLoseConfirmDialog::shortcutScene("lotteryClicked"), kSceneLottery);
  // A name that is no shortcut gives -1, which callers can tell from a scene.
  EXPECT_EQ(BattleLoseConfirmDialog::shortcutScene("confirmClicked"), -1);
}

TEST_F(BattleLoseConfirmDialogTest, ALockedTargetShowsOnlyItsTip) {
  BattleLoseConfirmDialog* tips = BattleLoseConfirmDialog::make();
  ASSERT_TRUE(tips);
  engine::Scene* screen = engine::Stage::shared().running();
  screen->addChild(tips);
  tips->bindTap(tips, "storeClicked")(nullptr);
  for (int i = 0; i < 3; ++i) f.step();
  EXPECT_EQ(topTag(), kSceneSetting);
  // The tips keep their parent, so the player can still choose something else after the hint.
  EXPECT_EQ(tips->parent(), screen);
  EXPECT_FALSE(onScreen<HintDialog>().empty());
}
