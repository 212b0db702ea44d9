/*
 * Loads three chained dialog rows into the shared table, then taps through a PvEDialogLayer placed
 * on the running scene. SetUp() has to fill the table and start the scene first, because shown()
 * looks up the chain and attaches the layer to that scene. The completion callback adds to the
 * fixture's counter, which the tests compare with the layer's parent and current line.
 */
#include "modes/PvEDialogLayer.h"

#include <gtest/gtest.h>

#include "data/DBTableBase.h"
#include "data/DialogPrototype.h"
#include "engine/scene/Stage.h"
#include "runtime/CallbackHelper.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TouchInjector.h"

using engine::Stage;

namespace {

void addLine(int id, int next) {
  DialogPrototype row;
  row.id = id;
  row.nextID = next;
  row.text = "line " + std::to_string(id);
  DBTableBase<DialogPrototype, int>::addData(id, row);
}

// A chain of three lines (11, 12, 13) on a running scene.
struct PvEDialogLayerTest : ::testing::Test {
  void SetUp() override {
    addLine(11, 12);
    addLine(12, 13);
    addLine(13, 0);
    Stage::shared().runFirst(engine::Scene::create());
    f.step();
  }
  engine::Retained<PvEDialogLayer> shown(int dialogId) {
    engine::Retained<PvEDialogLayer> layer = PvEDialogLayer::create(dialogId);
    Stage::shared().running()->addChild(layer.get());
    // The callback is attached before show(), since a chain without a row completes with no tap to
    // wait for.
    layer->setOnCompleteCallback(CallbackHelper::create([this] { ++completions; }));
    layer->show(0);
    f.stepFrames(2);
    return layer;
  }
  testing_support::FrameStepper f;
  testing_support::TouchInjector touches;
  int completions = 0;
};

}  // namespace

TEST_F(PvEDialogLayerTest, ThreeLinesNeedThreeTaps) {
  engine::Retained<PvEDialogLayer> layer = shown(11);
  EXPECT_EQ(layer->currentLine(), 11);
  touches.tap({320, 480});
  EXPECT_EQ(layer->currentLine(), 12);
  touches.tap({320, 480});
  EXPECT_EQ(layer->currentLine(), 13);
  EXPECT_EQ(layer->parent(), Stage::shared().running());
  touches.tap({320, 480});
  EXPECT_EQ(layer->parent(), nullptr);
  f.stepFrames(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(PvEDialogLayerTest, AChainWithoutARowEndsAtOnce) {
  // No row has id 99, so the layer is already detached and completed when shown() returns, and its
  // current line reads 0 instead of 99.
  engine::Retained<PvEDialogLayer> layer = shown(99);
  EXPECT_EQ(layer->parent(), nullptr);
  EXPECT_EQ(layer->currentLine(), 0);
  EXPECT_EQ(completions, 1);
}
