/*
 * Follows a HintDialog from creation to removal, with frames stepped by hand so that its delay is
 * exact. showTip makes a tip, adds it to the running scene and shows it, and the tests then let
 * the time run out, tap, or call removeSelf. Two tests replace the layout file before make to see
 * how a missing label or a foreign root class is handled.
 */
#include "runtime/HintDialog.h"

#include <gtest/gtest.h>

#include "engine/input/TouchRouter.h"
#include "engine/ui/TextLabel.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/TouchInjector.h"

namespace {

struct HintDialogTest : GameLayoutFixture {
  // Made, added to the running scene and shown.
  HintDialog* showTip(float seconds) {
    HintDialog* tip = HintDialog::make("Locked until level 10", seconds);
    if (!tip) return nullptr;
    scene->addChild(tip);
    tip->show();
    return tip;
  }
  testing_support::TouchInjector touches;
};

}  // namespace

TEST_F(HintDialogTest, MakeFillsTheLabelAndHidesTheTip) {
  HintDialog* tip = HintDialog::make("Locked until level 10", 1.5f);
  ASSERT_NE(tip, nullptr);
  EXPECT_FLOAT_EQ(tip->delay(), 1.5f);
  EXPECT_FALSE(tip->isVisible());
  auto* label = dynamic_cast<engine::TextLabel*>(tip->childByTag(1)->childByTag(1)->childByTag(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Locked until level 10");
  EXPECT_FLOAT_EQ(HintDialog::make("x")->delay(), 3.0f);
}

TEST_F(HintDialogTest, ShownTipIsDisplayedNextFrameAndRemovesItselfAfterItsDelay) {
  // Retained keeps the tip alive after it leaves the scene, so its parent and removed state can
  // still be read.
  engine::Retained<HintDialog> tip = showTip(1.5f);
  ASSERT_NE(tip.get(), nullptr);
  EXPECT_FALSE(tip->isVisible());
  f.step();
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(DialogLayer::activeDialogCount(), 1);
  // 1.4 s stays short of the 1.5 s delay; the next 0.2 s brings the total to 1.6 s and passes it.
  f.stepFor(1.4f);
  EXPECT_EQ(tip->parent(), scene);
  f.stepFor(0.2f);
  EXPECT_EQ(tip->parent(), nullptr);
  EXPECT_TRUE(tip->isRemoved());
}

TEST_F(HintDialogTest, TouchRemovesTheTipAndItsTimerNeverRuns) {
  // A weak reference doesn't keep the tip alive, so null after the tap proves it was freed, not
  // just detached.
  engine::WeakRef<HintDialog> tip(showTip(1.5f));
  ASSERT_NE(tip.get(), nullptr);
  f.step();
  touches.tap({320, 100});
  f.step();
  EXPECT_EQ(tip.get(), nullptr);
  f.stepFor(2.0f);  // the cancelled timer would reach the freed tip
  EXPECT_EQ(engine::TouchRouter::shared().delivery(), true);
}

TEST_F(HintDialogTest, RemoveSelfActsOnce) {
  HintDialog* tip = showTip(1.0f);
  ASSERT_NE(tip, nullptr);
  engine::Retained<HintDialog> keep(tip);
  tip->removeSelf();
  // Added again so that a second removal would be noticeable: the parent stays the scene only if
  // removeSelf ignores the repeated call.
  scene->addChild(tip);
  tip->removeSelf();
  EXPECT_EQ(tip->parent(), scene);
}

TEST_F(HintDialogTest, MissingLabelStillGivesTheTipAndIsLogged) {
  // The layout has the right root class but no nodes below the first child, so the label lookup
  // fails while the tip is still made.
  writeFile("CCBPublish/CCB/ToolTips.ccbi", R"({ "format": 1, "root": { "class": "HintDialog", "children": [
    { "class": "Node", "tag": 1 } ] } })");
  HintDialog* tip = HintDialog::make("text", 1.0f);
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->isVisible());
  EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "assert", "HintDialog.cpp function:make line:"));
}

TEST_F(HintDialogTest, LayoutWhoseRootIsAnotherClassGivesNull) {
  writeFile("CCBPublish/CCB/ToolTips.ccbi", R"({ "format": 1, "root": { "class": "Layer" } })");
  EXPECT_EQ(HintDialog::make("text"), nullptr);
}
