/*
 * Loads a confirm dialog from a real layout, shows it and checks how clicks end it, which
 * callbacks run and how layout names bind to its methods and members. A click hides or removes the
 * dialog at once, while the callbacks wait for a later frame; tests therefore look at the dialog
 * first, step and then compare the recorded names. The held reference keeps the dialog readable
 * after it has left the scene.
 */
#include "runtime/ConfirmDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LoadCCB.h"
#include "engine/ui/Sprite.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/TouchInjector.h"

namespace {

// The dropped-item layout as a plain confirm dialog, displayed in the running scene.
struct ConfirmDialogTest : GameLayoutFixture {
  engine::Retained<ConfirmDialog> dialog;  // held, so a test can look at it after it left
  std::vector<std::string> ran;
  void SetUp() override {
    GameLayoutFixture::SetUp();
    dialog = dynamic_cast<ConfirmDialog*>(loadCCB("CCBPublish/CCB/PickupItem2.ccbi"));
    // If the layout yields another class the cast gives null, and stopping here avoids using it in
    // the lines below.
    ASSERT_NE(dialog.get(), nullptr);
    scene->addChild(dialog.get());
    dialog->show();
    // show() only requests the display; this frame carries it out, so each test starts with a
    // displayed dialog.
    f.step();
  }
  // Makes a callback that notes its name, so ran holds both which callbacks ran and in what order.
  // It captures the fixture and may not run after the fixture is gone.
  CallbackHelper* record(const std::string& what) {
    return CallbackHelper::create([this, what] { ran.push_back(what); });
  }
  // The image item that cancels.
  engine::Node* cancelItem() const { return dialog->childByTag(2)->childByTag(1); }

  testing_support::TouchInjector touches;
};

}  // namespace

TEST_F(ConfirmDialogTest, ConfirmLeavesAtOnceAndSchedulesItsCallbackBeforeTheCompletion) {
  // Held weakly, so that after setCancelCallback() the dialog's reference is the one that matters
  // and the test can see when it is dropped.
  engine::WeakRef<CallbackHelper> cancel(record("cancel"));
  dialog->setConfirmCallback(record("confirm"));
  dialog->setCancelCallback(cancel.get());
  dialog->setOnCompleteCallback(record("complete"));
  ASSERT_NE(dialog->confirmButton(), nullptr);
  touches.tapNode(dialog->confirmButton());
  EXPECT_EQ(dialog->parent(), nullptr);
  EXPECT_TRUE(ran.empty());
  f.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"confirm", "complete"}));
  // The dialog has already left the scene, so the fixture's reference is what still keeps it and
  // its unused cancel callback alive.
  dialog.reset();
  f.step();
  EXPECT_EQ(cancel.get(), nullptr);  // released with the dialog, never run
  EXPECT_EQ(DialogLayer::activeDialogCount(), 0);
}

TEST_F(ConfirmDialogTest, CancelRunsOnlyTheCancelCallback) {
  dialog->setConfirmCallback(record("confirm"));
  dialog->setCancelCallback(record("cancel"));
  touches.tapNode(cancelItem());
  // The second frame leaves room for a wrongly scheduled confirm callback to show up.
  f.stepFrames(2);
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
}

// With automatic removal off, confirming only hides the dialog and it keeps its place in the
// scene. The clicks are made by direct call, because a hidden dialog can't be tapped, and a null
// sender is accepted.
TEST_F(ConfirmDialogTest, WithoutAutoRemoveTheDialogStaysHiddenInItsParent) {
  dialog->setAutoRemoveFromParentUponConfirm(false);
  dialog->setConfirmCallback(record("confirm"));
  dialog->confirmClicked(nullptr, 32);
  EXPECT_EQ(dialog->parent(), scene);
  EXPECT_FALSE(dialog->isVisible());
  f.step();
  dialog->confirmClicked(nullptr, 32);  // the callback went with the first click
  f.step();
  EXPECT_EQ(ran, std::vector<std::string>{"confirm"});
}

// Binding needs both a known action name and the dialog itself as target. If one of them is wrong
// the result is false.
TEST_F(ConfirmDialogTest, ActionsResolveOnlyForTheDialogItself) {
  engine::Retained<engine::Node> other = engine::Node::create();
  EXPECT_TRUE(dialog->bindButton(dialog.get(), "confirmClicked"));
  EXPECT_TRUE(dialog->bindTap(dialog.get(), "cancelClicked"));
  EXPECT_FALSE(dialog->bindButton(other.get(), "confirmClicked"));
  EXPECT_FALSE(dialog->bindButton(dialog.get(), "backClicked"));
}

// The result tells whether the name belongs to this dialog, not whether the node fits. A sprite
// for the button is therefore accepted with true, but leaves the member null and logs an error. An
// unknown name or another target gives false.
TEST_F(ConfirmDialogTest, MemberOfTheWrongKindBindsNullAndIsLogged) {
  engine::Retained<engine::Node> sprite = engine::Sprite::create();
  EXPECT_TRUE(dialog->bindMember(dialog.get(), "_confirmButton", sprite.get()));
  EXPECT_EQ(dialog->confirmButton(), nullptr);
  EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "assert", "ConfirmDialog.cpp function:bindMember line:"));
  EXPECT_FALSE(dialog->bindMember(dialog.get(), "_other", sprite.get()));
  EXPECT_FALSE(dialog->bindMember(sprite.get(), "_confirmButton", sprite.get()));
}
