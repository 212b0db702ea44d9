/*
 * Checks the message box in its one-button and choice forms: text, button callbacks, removal from
 * the scene and broken layouts. Boxes come from make or makeChoose, are put on the running scene
 * and shown, and only then are tapped. Callbacks append their name to a shared list, so a test can
 * compare both which of them ran and in what order.
 */
#include "runtime/ErrorDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/TouchInjector.h"

namespace {

struct ErrorDialogTest : GameLayoutFixture {
  std::vector<std::string> ran;
  CallbackHelper* record(const std::string& what) {
    // The callback keeps its own copy of the name but refers to the fixture, whose list it appends
    // to.
    return CallbackHelper::create([this, what] { ran.push_back(what); });
  }
  // Added to the running scene as the message box is shown, and displayed.
  void showBox(ErrorDialog* box) {
    scene->addChild(box);
    // Boxes are made with this switch off, so it has to be set before the confirm if the box is to
    // leave the scene.
    box->setAutoRemoveFromParentUponConfirm(true);
    box->show(0);
    f.step();
  }
  testing_support::TouchInjector touches;
};

}  // namespace

TEST_F(ErrorDialogTest, MessageBoxShowsTheMessage) {
  ErrorDialog* box = ErrorDialog::make();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->autoRemovesFromParent());
  ASSERT_NE(box->messageLabel(), nullptr);
  box->setMessage("The server is busy");
  EXPECT_EQ(box->message(), "The server is busy");
  EXPECT_EQ(box->messageLabel()->text(), "The server is busy");
}

TEST_F(ErrorDialogTest, ConfirmCompletesBeforeItsCallback) {
  // The confirm takes the box off the scene, which drops the scene's reference; holding one here
  // keeps the box valid for the parent check after the tap.
  engine::Retained<ErrorDialog> box = ErrorDialog::make();
  ASSERT_NE(box.get(), nullptr);
  showBox(box.get());
  box->setConfirmCallback(record("confirm"));
  box->setOnCompleteCallback(record("complete"));
  touches.tapNode(box->confirmButton());
  EXPECT_EQ(box->parent(), nullptr);
  f.step();
  // The completion callback was set second but runs first, so the order comes from the box and not
  // from the setters.
  EXPECT_EQ(ran, (std::vector<std::string>{"complete", "confirm"}));
}

TEST_F(ErrorDialogTest, ChoiceBoxRunsTheBackCallbackOnBack) {
  ErrorDialog* box = ErrorDialog::makeChoose();
  ASSERT_NE(box, nullptr);
  showBox(box);
  box->setConfirmCallback(record("confirm"));
  box->setBackCallback(record("back"));
  engine::Node* back = box->childByTag(1)->childByTag(4);
  ASSERT_NE(back, nullptr);
  touches.tapNode(back);
  f.step();
  // The confirm callback is set too, and its absence here shows that back does not run it.
  EXPECT_EQ(ran, std::vector<std::string>{"back"});
}

TEST_F(ErrorDialogTest, WithoutAutoRemoveTheBoxStaysHidden) {
  ErrorDialog* box = ErrorDialog::make();
  ASSERT_NE(box, nullptr);
  scene->addChild(box);
  box->show(0);
  f.step();
  box->confirmClicked(nullptr, 32);
  EXPECT_EQ(box->parent(), scene);
  // With auto-remove off, a confirm only hides the box; it stays a child of the scene.
  EXPECT_FALSE(box->isVisible());
}

TEST_F(ErrorDialogTest, LayoutWhoseRootIsAnotherClassGivesNull) {
  writeFile("CCBPublish/CCB/MessageBoxLayer1.ccbi", R"({ "format": 1, "root": { "class": "Layer" } })");
  EXPECT_EQ(ErrorDialog::make(), nullptr);
}

TEST_F(ErrorDialogTest, MissingMessageLabelKeepsTheTextAndIsLogged) {
  writeFile("CCBPublish/CCB/MessageBoxLayer1.ccbi", R"({ "format": 1, "root": { "class": "ErrorDialog" } })");
  ErrorDialog* box = ErrorDialog::make();
  ASSERT_NE(box, nullptr);
  // The label is absent from the layout, so the text is kept in the box itself and the failed
  // lookup is logged.
  box->setMessage("text");
  EXPECT_EQ(box->message(), "text");
  EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "assert", "ErrorDialog.cpp function:setMessage line:"));
  EXPECT_EQ(box->layoutMembers().unbound(), (std::vector<std::string>{"_confirmButton", "_messageLabel"}));
}
