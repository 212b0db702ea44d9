/*
 * Takes dialogs through show, display, hide, removal and destruction in a running scene, and
 * checks the three things they share: the count of active dialogs, the touch priorities and the
 * switch for touch delivery. show() turns delivery off and leaves the display to a later frame,
 * which counts the dialog, sets its priority and turns delivery on again. Every way out of that
 * sequence has to restore the count and the switch, since both outlive the dialog. Tests step
 * frames by hand, so they can look between show and display.
 */
#include "runtime/DialogLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchRouter.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapMenu.h"
#include "runtime/SequentialUIPlayer.h"
#include "tests/classes/runtime/SceneFixture.h"
#include "tests/classes/runtime/TouchCounter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TouchInjector.h"

namespace {

using engine::TouchRouter;

struct DialogLayerTest : SceneFixture {
  // A dialog added to the running scene.
  DialogLayer* addDialog(engine::Node* parent = nullptr) {
    // The parent keeps the dialog alive; the returned pointer is good only until the dialog is
    // removed.
    DialogLayer* d = DialogLayer::create();
    (parent ? parent : scene)->addChild(d);
    return d;
  }
  // Shown and displayed on the next frame.
  DialogLayer* displayDialog() {
    DialogLayer* d = addDialog();
    d->show();
    f.step();
    return d;
  }
  // The priority the router really uses. It is lower than the dialog's own priority() by the depth
  // in the tree, and lower values get a touch first.
  static int priorityOf(const engine::InputLayer* layer) { return TouchRouter::shared().priorityOf(layer); }

  testing_support::TouchInjector touches;
  testing_support::LogCapture logs;
};

}  // namespace

// Each active dialog moves the priority by 128: -129 - 128 * 1 is -257 and -129 - 128 * 2 is -385.
// Thus the newest dialog is asked before the older ones.
TEST_F(DialogLayerTest, EachDisplayedDialogComesBeforeTheOnesBelow) {
  DialogLayer* first = displayDialog();
  EXPECT_EQ(first->priority(), -257);
  DialogLayer* second = displayDialog();
  EXPECT_EQ(second->priority(), -385);
  EXPECT_EQ(DialogLayer::activeDialogCount(), 2);
  second->hide();
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
  // Hiding the second dialog brought the count back to 1, so the next one gets the same priority
  // again.
  EXPECT_EQ(displayDialog()->priority(), -385);
}

// Depth is subtracted from the base of -257: the dialog at depth 1 gets -258, the button inside
// the box at depth 3 gets -260. A control is thus asked before the dialog, which would otherwise
// swallow its touches.
TEST_F(DialogLayerTest, DeeperControlsComeBeforeTheDialog) {
  DialogLayer* dialog = addDialog();
  engine::Node* box = engine::Node::create();
  engine::PushButton* button = engine::PushButton::create();
  box->addChild(button);
  dialog->addChild(box);
  dialog->show();
  f.step();
  EXPECT_EQ(priorityOf(dialog), -258);
  EXPECT_EQ(priorityOf(button), -260);
  // The box takes part in the depth but is no input control, so only the button is listed.
  ASSERT_EQ(dialog->subControls().size(), 1u);
}

TEST_F(DialogLayerTest, ControlsAreCollectedBreadthFirstAlsoInsideOthers) {
  DialogLayer* dialog = addDialog();
  engine::TapMenu* outer = engine::TapMenu::create();
  engine::TapMenu* inner = engine::TapMenu::create();
  engine::PushButton* shallow = engine::PushButton::create();
  outer->addChild(inner);
  dialog->addChild(outer);
  dialog->addChild(shallow);
  dialog->updateSubControls();
  // Both direct children come before inner, although inner was attached first and belongs to the
  // first child.
  std::vector<engine::InputLayer*> expected = {outer, shallow, inner};
  EXPECT_EQ(dialog->subControls(), expected);
}

// Without the switch, a tap in the frame between show() and the display could still reach what
// lies beneath the coming dialog.
TEST_F(DialogLayerTest, ShowHoldsTouchDeliveryOffUntilTheDisplay) {
  DialogLayer* dialog = addDialog();
  dialog->show();
  EXPECT_FALSE(TouchRouter::shared().delivery());
  EXPECT_TRUE(dialog->isDisplayPending());
  f.step();
  EXPECT_TRUE(TouchRouter::shared().delivery());
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
}

TEST_F(DialogLayerTest, DelayedShowHoldsDeliveryOffForTheDelay) {
  DialogLayer* dialog = addDialog();
  dialog->show(0.2f);
  f.stepFor(0.15f);
  EXPECT_FALSE(TouchRouter::shared().delivery());
  EXPECT_EQ(DialogLayer::activeDialogCount(), 0);
  // 0.15 s plus 0.1 s passes the delay of 0.2 s, so the dialog is now displayed.
  f.stepFor(0.1f);
  EXPECT_TRUE(TouchRouter::shared().delivery());
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
}

// A pending dialog has not been counted yet, so hiding it must not subtract anything. The count of
// 1 belongs to the other dialog, and would fall to 0 if it did.
TEST_F(DialogLayerTest, HideBeforeTheDisplayCountsNothingOutAndCancelsIt) {
  displayDialog();
  DialogLayer* pending = addDialog();
  pending->show();
  pending->hide();
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
  EXPECT_TRUE(TouchRouter::shared().delivery());
  // Long enough for a display that was not cancelled to happen late and be noticed.
  f.stepFor(0.5f);
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
  EXPECT_FALSE(pending->isVisible());
  EXPECT_FALSE(pending->isDisplayPending());
}

// Another dialog stays active, so a second subtraction would show as a count of 0.
TEST_F(DialogLayerTest, SecondHideDoesNothing) {
  displayDialog();
  DialogLayer* dialog = displayDialog();
  dialog->hide();
  // The line of the first hide has to go, or the search below would find it.
  logs.clear();
  dialog->hide();
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
  EXPECT_FALSE(logs.containsText("hide:"));
}

// The logged number is the count after the change: 1 on display, 0 on hide.
TEST_F(DialogLayerTest, DisplayAndHideAreLoggedWithTheCountAndClass) {
  DialogLayer* dialog = displayDialog();
  EXPECT_TRUE(logs.containsText("display: s_activeDialogCount:1 Class:DialogLayer"));
  dialog->hide();
  EXPECT_TRUE(logs.containsText("hide: s_activeDialogCount:0 Class:DialogLayer"));
}

// If the second show() counted again, the single hide would leave the count at 1 for good and
// shift the priority of later dialogs.
TEST_F(DialogLayerTest, DisplayingAgainCountsTheDialogOnce) {
  DialogLayer* dialog = displayDialog();
  dialog->show();
  f.step();
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
  dialog->hide();
  EXPECT_EQ(DialogLayer::activeDialogCount(), 0);
}

TEST_F(DialogLayerTest, DisplayedDialogSwallowsEveryTouch) {
  TouchCounter* beneath = TouchCounter::create();
  scene->addChild(beneath);
  displayDialog();
  touches.tap({10, 10});
  EXPECT_EQ(beneath->touches, 0);
}

TEST_F(DialogLayerTest, HiddenDialogClaimsNoTouches) {
  TouchCounter* beneath = TouchCounter::create();
  scene->addChild(beneath);
  DialogLayer* dialog = displayDialog();
  dialog->hide();
  // Hiding doesn't unregister the dialog from the router. It has to refuse touches because it is
  // hidden, or the node beneath would get none.
  EXPECT_TRUE(dialog->isRegisteredForTouches());
  touches.tap({10, 10});
  EXPECT_EQ(beneath->touches, 1);
}

// Adding a control only marks the dialog dirty, and a check that runs at intervals gives out the
// priorities. Until then the button keeps its default.
TEST_F(DialogLayerTest, ControlAddedAfterTheDisplayGetsItsPriorityAtTheNextCheck) {
  DialogLayer* dialog = displayDialog();
  engine::PushButton* button = engine::PushButton::create();
  dialog->addChild(button);
  EXPECT_TRUE(dialog->isDirty());
  EXPECT_EQ(priorityOf(button), engine::PushButton::kDefaultPriority);
  f.stepFor(0.2f);
  // The base of the displayed dialog minus depth 2, which gives -259.
  EXPECT_EQ(priorityOf(button), -257 - 2);
  EXPECT_FALSE(dialog->isDirty());
}

// Before its first check the dialog is registered at -129. The check then uses base 0 and depth 1,
// giving -1, and the display moves it to -257 - 1.
TEST_F(DialogLayerTest, EnteredDialogNotYetDisplayedGetsZeroMinusDepthAtTheFirstCheck) {
  DialogLayer* dialog = addDialog();
  EXPECT_EQ(priorityOf(dialog), -129);
  EXPECT_TRUE(dialog->isDirty());
  f.stepFor(0.12f);
  EXPECT_EQ(priorityOf(dialog), -1);
  dialog->show();
  f.step();
  EXPECT_EQ(priorityOf(dialog), -258);
}

// The switch acts on the whole game, so a dialog that goes away while pending must turn it on
// again, or no touch would arrive any more.
TEST_F(DialogLayerTest, ShownDialogRemovedBeforeItsDisplayGivesTouchDeliveryBack) {
  DialogLayer* dialog = addDialog();
  dialog->show();
  dialog->removeFromParent(true);
  EXPECT_TRUE(TouchRouter::shared().delivery());
  f.step();
  EXPECT_EQ(DialogLayer::activeDialogCount(), 0);
}

TEST_F(DialogLayerTest, ShownDialogLeavingBeforeItsDisplayDisplaysWhenItReturns) {
  engine::Node* holder = engine::Node::create();
  scene->addChild(holder);
  DialogLayer* dialog = addDialog(holder);
  dialog->show();
  engine::Retained<engine::Node> keep(holder);
  // Removed without cleanup and held by the reference above, the dialog keeps its request.
  // Delivery comes back while it is away, and the display follows one frame after its return.
  holder->removeFromParent(false);
  EXPECT_TRUE(TouchRouter::shared().delivery());
  f.step();
  EXPECT_EQ(DialogLayer::activeDialogCount(), 0);
  scene->addChild(holder);
  f.step();
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
}

// The dialog's parent is not in the scene, so no frame ever displays it and delivery stays off
// however long the test waits. Only its destruction can give delivery back.
TEST_F(DialogLayerTest, ShownDialogThatNeverEnteredGivesDeliveryBackWhenDestroyed) {
  engine::Node* offstage = engine::Node::create();
  engine::Retained<engine::Node> keep(offstage);
  DialogLayer* dialog = DialogLayer::create();
  engine::WeakRef<DialogLayer> weak(dialog);
  offstage->addChild(dialog);
  dialog->show();
  f.stepFor(0.5f);
  EXPECT_FALSE(TouchRouter::shared().delivery());
  offstage->removeChild(dialog, true);
  // The weak reference is checked after a frame, because the dialog need not be destroyed within
  // removeChild().
  f.step();
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_TRUE(TouchRouter::shared().delivery());
}

// The dialog goes without a hide(), so its destruction has to take it out of the count.
TEST_F(DialogLayerTest, DialogDestroyedWhileVisibleIsCountedOut) {
  DialogLayer* dialog = displayDialog();
  engine::WeakRef<DialogLayer> weak(dialog);
  dialog->removeFromParent(true);
  f.step();
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_EQ(DialogLayer::activeDialogCount(), 0);
}

TEST_F(DialogLayerTest, DisplayDelegateHearsTheDisplay) {
  DialogLayer* dialog = addDialog();
  DialogLayer* told = nullptr;
  dialog->setOnDisplayDelegate([&](DialogLayer* d) { told = d; });
  dialog->show();
  // show() itself doesn't call the delegate; the call comes with the display.
  EXPECT_EQ(told, nullptr);
  f.step();
  EXPECT_EQ(told, dialog);
}

// The dialog is hidden and counted out inside the call, but its callback waits for the next frame
// and so finds the dialog already gone from the count.
TEST_F(DialogLayerTest, CompletionHidesAndRunsTheCallbackOnTheNextFrame) {
  DialogLayer* dialog = displayDialog();
  int runs = 0;
  dialog->setOnCompleteCallback(CallbackHelper::create([&] { ++runs; }));
  dialog->onComplete();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(DialogLayer::activeDialogCount(), 0);
  EXPECT_EQ(runs, 0);
  f.step();
  EXPECT_EQ(runs, 1);
}

// The player adds a queued dialog to the scene only when its turn comes. Thus b has no parent
// until a completes, and is displayed within two frames after that.
TEST_F(DialogLayerTest, SequentialPlayerShowsQueuedDialogsOneAfterAnother) {
  auto* player = new SequentialUIPlayer(scene, nullptr);
  DialogLayer* a = DialogLayer::create();
  DialogLayer* b = DialogLayer::create();
  std::vector<std::string> displayed;
  player->setDialogDisplayDelegate([&](SequencedDialog* d) { displayed.push_back(d == a ? "a" : "b"); });
  player->add(a);
  player->add(b);
  player->show(0);
  f.step();
  EXPECT_EQ(displayed, std::vector<std::string>{"a"});
  EXPECT_EQ(b->parent(), nullptr);
  a->onComplete();
  f.stepFrames(2);
  EXPECT_EQ(displayed, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(b->parent(), scene);
  b->onComplete();
  // Lets b's completion finish while the scene and the recorded list still exist.
  f.step();
}
