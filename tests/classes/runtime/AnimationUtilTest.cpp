/*
 * Starts named timelines on a node and checks its visibility, the returned success and the moment
 * the optional callback runs. The fixture provides a hidden root with a single timeline, so a test
 * can tell a real start from a refused one by whether the root was shown. Time moves only when a
 * test steps frames.
 */
#include "runtime/AnimationUtil.h"

#include <gtest/gtest.h>

#include "engine/layout/Timelines.h"
#include "tests/classes/runtime/SceneFixture.h"

namespace {

// A layout root with one 0.5 s timeline, hidden, in the running scene.
struct TimelineTest : SceneFixture {
  engine::Node* root = nullptr;
  engine::Timelines* timelines = nullptr;
  void SetUp() override {
    SceneFixture::SetUp();
    root = engine::Node::create();
    timelines = addTimelines(root, {{"Enter", 0.5f}});
    root->setVisible(false);
    scene->addChild(root);
  }
};

}  // namespace

TEST_F(TimelineTest, PlaysAKnownTimelineAndShowsTheNode) {
  EXPECT_TRUE(playCCBAnimation(root, "Enter"));
  EXPECT_TRUE(root->isVisible());
  EXPECT_EQ(timelines->running(), "Enter");
}

// A refused start must leave the root hidden. A node without timelines and a null node are refused
// in the same way.
TEST_F(TimelineTest, UnknownTimelineOrNoManagerPlaysNothing) {
  EXPECT_FALSE(playCCBAnimation(root, "Missing"));
  EXPECT_FALSE(root->isVisible());
  EXPECT_FALSE(playCCBAnimation(engine::Node::create(), "Enter"));
  EXPECT_FALSE(playCCBAnimation(nullptr, "Enter"));
}

TEST_F(TimelineTest, CallbackRunsWhenTheTimelineCompletes) {
  int runs = 0;
  EXPECT_TRUE(playCCBAnimation(root, "Enter", CallbackHelper::create([&] { ++runs; })));
  // The timeline lasts 0.5 s: at 0.3 s it is still running, at 0.7 s it is over.
  f.stepFor(0.3f);
  EXPECT_EQ(runs, 0);
  f.stepFor(0.4f);
  EXPECT_EQ(runs, 1);
}

// The caller can rely on its callback even if nothing plays. It doesn't run inside the call but
// one frame later, and the extra second shows that it runs only once.
TEST_F(TimelineTest, CallbackRunsOnTheNextFrameWithoutTheTimeline) {
  int runs = 0;
  EXPECT_FALSE(playCCBAnimation(root, "Missing", CallbackHelper::create([&] { ++runs; })));
  EXPECT_EQ(runs, 0);
  f.step();
  EXPECT_EQ(runs, 1);
  f.stepFor(1.0f);
  EXPECT_EQ(runs, 1);
}
