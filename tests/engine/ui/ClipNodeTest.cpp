/*
 * Checks a node whose children are clipped by a stencil: where a layout gets the stencil from, how
 * its running state follows the clip node, and which thresholds are accepted. The stencil is held
 * apart from the children, so the clip node itself has to start and stop it when entering or
 * leaving the scene and when the stencil is swapped. Touches take no notice of the stencil.
 */
#include "engine/ui/ClipNode.h"

#include <gtest/gtest.h>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Motion.h"
#include "engine/ui/Frames.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/RunningScene.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::LogCapture;
using testing_support::TouchInjector;

TEST(ClipNode, ALayoutGivesTheStencilFromTheFirstChildOrFromAnImage) {
  FixtureResources res("engine/layout");
  LogCapture log;
  // The sheet has to be added before the layout is read, as the stencils are compared with frames
  // looked up by name in it.
  ASSERT_TRUE(Frames::shared().addSheet("UI/kinds.plist"));
  Node* root = LayoutReader().read("CCB/Clip");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(log.count(LogLevel::Warn, "engine") + log.count(LogLevel::Error, "engine"), 0);

  auto* byChild = dynamic_cast<ClipNode*>(root->childByTag(1));
  ASSERT_NE(byChild, nullptr);
  // The cast covers two failures at once: no stencil gives null, and so does one that is not a
  // Sprite.
  auto* childStencil = dynamic_cast<Sprite*>(byChild->stencil());
  ASSERT_NE(childStencil, nullptr);
  EXPECT_EQ(childStencil->tag(), 9);
  EXPECT_EQ(childStencil->frame(), Frames::shared().frame("Panel.png"));
  EXPECT_EQ(byChild->childByTag(9), nullptr) << "the stencil is not a child";
  // The two nodes left are the ones to be clipped; the stencil was taken out and is not counted.
  EXPECT_EQ(byChild->childCount(), 2u);
  EXPECT_TRUE(byChild->inverted());
  EXPECT_FLOAT_EQ(byChild->alphaThreshold(), 0.5f);
  EXPECT_EQ(byChild->position(), Point(100, 200));

  auto* byImage = dynamic_cast<ClipNode*>(root->childByTag(4));
  ASSERT_NE(byImage, nullptr);
  auto* imageStencil = dynamic_cast<Sprite*>(byImage->stencil());
  ASSERT_NE(imageStencil, nullptr);
  EXPECT_EQ(imageStencil->frame(), Frames::shared().frame("Star_On.png"));
  EXPECT_NE(byImage->childByTag(5), nullptr);
  EXPECT_FALSE(byImage->inverted());
  EXPECT_FLOAT_EQ(byImage->alphaThreshold(), 1.0f);
}

TEST(ClipNode, TheStencilRunsWithTheClipNodeAndTheThresholdIsClamped) {
  RunningScene running;
  // The Retained handles keep the nodes alive after the clip node drops its stencil and after it
  // leaves the scene, so they can still be asked whether they run.
  Retained<Node> first = Node::create();
  Retained<ClipNode> clip = ClipNode::create(first.get());
  running.scene->addChild(clip.get());
  EXPECT_TRUE(first->isRunning());
  first->runMotion(motion::moveTo(0.5f, Point(10, 0)));
  // Reaching the end of the motion proves that the stencil really is updated with the scene, not
  // merely flagged as running.
  running.frames.stepFor(1);
  EXPECT_EQ(first->position(), Point(10, 0));

  Retained<Node> second = Node::create();
  // Replacing the stencil while the clip node runs must stop the old one and start the new one at
  // once.
  clip->setStencil(second.get());
  EXPECT_FALSE(first->isRunning());
  EXPECT_TRUE(second->isRunning());
  clip->removeFromParent();
  EXPECT_FALSE(second->isRunning());

  // The threshold is held between 0 and 1: -1 becomes 0 and 2 becomes 1.
  for (float t : {-1.0f, 2.0f}) {
    clip->setAlphaThreshold(t);
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), t < 0 ? 0.0f : 1.0f);
  }
}

// Clipping is appearance: a touch outside the stencil still reaches a clipped child.
TEST(ClipNode, HitTestsAreNotClipped) {
  RunningScene running;
  Node* stencil = Node::create();
  // The stencil covers 10 by 10 at the origin, far from the tap at (300, 400).
  stencil->setContentSize(Size(10, 10));
  ClipNode* clip = ClipNode::create(stencil);
  ClaimCounter* layer = ClaimCounter::make(0);
  clip->addChild(layer);
  running.scene->addChild(clip);
  TouchInjector touches;
  touches.tap(Point(300, 400));
  EXPECT_EQ(layer->count, 1);
}
