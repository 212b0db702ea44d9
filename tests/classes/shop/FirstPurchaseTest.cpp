// The first-purchase bonus dialog (VIP task 2) and the first-purchase offers screen.
#include <gtest/gtest.h>

#include <string>

#include "data/ItemPrototype.h"
#include "engine/scene/Stage.h"
#include "runtime/ConfirmDialog.h"
#include "shop/FirstPayBonusDialog.h"
#include "shop/FirstPayX3Scene.h"
#include "shop/PayItem.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

// Opens the bonus dialog on the hub, or the offers screen over it, and answers their requests with
// scripted replies. bonusDialog() queues the task reply, shows the dialog and returns after the
// reply has been applied. A test of the claim then queues a second VipServlet reply, clicks and
// steps frames until the dialog has closed or an error text shows. Item rows live in a shared
// table, which TearDown empties.
struct FirstPurchase : ShopFixture {
  void TearDown() override {
    DBTableBase<ItemPrototype, int>::clear();
    ShopFixture::TearDown();
  }
  // The dialog on the hub, shown, after its task query has been answered with the tasks.
  FirstPayBonusDialog* bonusDialog(const std::string& tasks) {
    // Queued before show(), which sends the task query.
    reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": )" + tasks + "}");
    start(kSceneMainMenu);
    FirstPayBonusDialog* dialog = FirstPayBonusDialog::make();
    if (!dialog) return nullptr;
    engine::Stage::shared().running()->addChild(dialog);
    dialog->show();
    // Checked before any frame is stepped, while the reply is still on its way. A claim must not
    // be possible on tasks that are not known yet.
    EXPECT_FALSE(dialog->getButton()->isEnabled()) << "closed until the tasks arrive";
    EXPECT_TRUE(gm->isIndicatorActived());
    f.stepFrames(3);
    EXPECT_FALSE(gm->isIndicatorActived());
    return dialog;
  }
  // The visible dropped-item dialogs.
  static int droppedDialogs() {
    int n = 0;
    // A dialog that is in the tree but hidden is not counted.
    for (ConfirmDialog* d : allIn<ConfirmDialog>(engine::Stage::shared().running())) n += d->isVisible() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(FirstPurchase, GetButtonOpensOnlyForAnUntakenTaskTwo) {
  // Status 0 is a task that can be taken and status 1 one already taken. The row with task 3 shows
  // that an open status on another task does not enable the button.
  const struct {
    const char* tasks;
    bool open;
  } cases[] = {{"[]", false},
               {R"([{"taskId": 3, "status": 0}])", false},
               {R"([{"taskId": 2, "status": 0}])", true},
               {R"([{"taskId": 2, "status": 1}])", false}};
  for (const auto& c : cases) {
    FirstPayBonusDialog* dialog = bonusDialog(c.tasks);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getButton()->isEnabled(), c.open) << c.tasks;
    // The dialog is closed and stepped away before the next pass starts the hub again.
    dialog->closeClicked(nullptr);
    f.stepFrames(2);
  }
  // The body is percent-encoded JSON: %7B%22type%22%3A1%7D reads {"type":1}, the task query.
  // front() is the first request of the first pass.
  EXPECT_EQ(bodies("VipServlet").front(), "data=%7B%22type%22%3A1%7D");
}

TEST_F(FirstPurchase, AClaimWithAnEmptyDropClosesAndShowsNothing) {
  FirstPayBonusDialog* dialog = bonusDialog(R"([{"taskId": 2, "status": 0}])");
  ASSERT_NE(dialog, nullptr);
  // Both amounts are 0 and the list is empty. The reply does have a drop object, so its presence
  // alone must not bring up a dialog.
  reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 2, "status": 1}],
                          "drop": {"coin": 0, "gold": 0, "drop": []}})");
  dialog->getClicked(nullptr);
  // back() is the latest body, here {"type":2,"id":2}: a claim for task 2.
  EXPECT_EQ(bodies("VipServlet").back(), "data=%7B%22type%22%3A2%2C%22id%22%3A2%7D");
  f.stepFrames(4);
  EXPECT_TRUE(allIn<FirstPayBonusDialog>(engine::Stage::shared().running()).empty());
  EXPECT_EQ(droppedDialogs(), 0);
}

TEST_F(FirstPurchase, AClaimShowsItsDropsAfterTheDialogHasGone) {
  // An item row for this test, added before the claim so that it is in the table when the drop of
  // 80 coins is shown.
  ItemPrototype gems;
  gems.itemName = "Item_Gem";
  DBTableBase<ItemPrototype, int>::addData(999998, gems);
  FirstPayBonusDialog* dialog = bonusDialog(R"([{"taskId": 2, "status": 0}])");
  ASSERT_NE(dialog, nullptr);
  reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 2, "status": 1}],
                          "role": {"coin": 80}, "drop": {"coin": 80, "gold": 0, "drop": []}})");
  dialog->getClicked(nullptr);
  f.stepFrames(4);
  EXPECT_TRUE(allIn<FirstPayBonusDialog>(engine::Stage::shared().running()).empty());
  EXPECT_EQ(droppedDialogs(), 1);
  // The role part of the reply sets the new total. The drop's 80 is not added on top, which would
  // give 160.
  EXPECT_EQ(User::Self()->coin, 80);
  allIn<ConfirmDialog>(engine::Stage::shared().running()).at(0)->onComplete();  // the player reads it
  f.stepFrames(3);
  EXPECT_EQ(droppedDialogs(), 0);
}

TEST_F(FirstPurchase, AFailedClaimKeepsTheDialogAndShowsTheText) {
  FirstPayBonusDialog* dialog = bonusDialog(R"([{"taskId": 2, "status": 0}])");
  ASSERT_NE(dialog, nullptr);
  reply("VipServlet", R"({"errorCode": {"code": 7, "desc": "not yet"}})");
  dialog->getClicked(nullptr);
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(allIn<FirstPayBonusDialog>(engine::Stage::shared().running()).size(), 1u);
  // The button stays open after a refusal, so the claim can be tried again from the same dialog.
  EXPECT_TRUE(dialog->getButton()->isEnabled());
  EXPECT_EQ(messages(), (std::vector<std::string>{"not yet"}));
}

TEST_F(FirstPurchase, PayLeadsToTheRechargeScreen) {
  FirstPayBonusDialog* dialog = bonusDialog("[]");
  ASSERT_NE(dialog, nullptr);
  dialog->payClicked(nullptr);
  f.stepFor(1.0f);
  EXPECT_EQ(topTag(), kScenePay);
}

TEST_F(FirstPurchase, OffersScreenFillsEachCellByItsTagAndAMissingTypeEmpty) {
  // The third argument runs 1, 2, 4 and 5. No offer has 3, so the cell with that tag finds
  // nothing. Four offers go in and the screen keeps three of them.
  offer(31, 201, 1, 6);
  offer(32, 202, 2, 30);
  offer(34, 204, 4, 98);
  offer(40, 200, 5, 25);
  start(kSceneMainMenu);
  gm->pushSceneWithID(kSceneFirstPayX3, kTransitionNone);
  f.stepFrames(2);
  auto* screen = onStage<FirstPayX3Scene>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->offers().size(), 3u);
  std::vector<PayItem*> cells = allIn<PayItem>(screen->payCells());
  ASSERT_EQ(cells.size(), 4u);
  for (PayItem* cell : cells) {
    // The expected id comes from the screen's own map under the cell's tag, or is 0 when the map
    // has no entry, so the order of the cells does not matter.
    auto kept = screen->offers().find(cell->tag());
    EXPECT_EQ(cell->row().id, kept == screen->offers().end() ? 0 : kept->second.id) << cell->tag();
  }
  screen->payClicked(nullptr);
  f.stepFor(1.0f);
  EXPECT_EQ(topTag(), kScenePay);
}
