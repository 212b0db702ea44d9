/*
 * Places one node so that a chosen point of it meets a chosen point of another node or of its
 * parent, then checks the bounding box or position that results. Points are given as named corners
 * or as ratios from 0 to 1, with y growing upwards, and a shift is added last. The boxes differ in
 * anchor, scale and anchor handling, because the outcome should depend on the visible box alone.
 */
#include "base/LayoutUtil.h"

#include <gtest/gtest.h>

#include "engine/base/RefCounted.h"

using engine::Node;
using engine::Point;
using engine::Size;

namespace {

// Returned retained, so that a node without a parent stays alive for the whole test.
engine::Retained<Node> box(float w, float h, Point anchor, Point position) {
  engine::Retained<Node> n = Node::create();
  n->setContentSize(Size(w, h));
  n->setAnchor(anchor);
  n->setPosition(position);
  return n;
}

}  // namespace

// b covers x 200 to 300 and y 300 to 350, so a's top left goes to (300, 350).
TEST(LayoutUtil, TopLeftOntoTopRight) {
  auto parent = box(500, 500, Point(0, 0), Point(0, 0));
  auto a = box(20, 10, Point(0.5f, 0.5f), Point(0, 0));
  auto b = box(100, 50, Point(0, 0), Point(200, 300));
  parent->addChild(a.get());
  parent->addChild(b.get());
  LayoutUtil::layoutTo(a.get(), kLayoutTopLeft, b.get(), kLayoutTopRight, 0, 0);
  EXPECT_EQ(a->boundingBox().minX(), b->boundingBox().maxX());
  EXPECT_EQ(a->boundingBox().maxY(), b->boundingBox().maxY());
}

// Scaled by 2, a measures 40 by 20. b is centred on (200, 300), so its bottom middle is (200,
// 275), and the shift makes that (203, 271).
TEST(LayoutUtil, RatiosAnchorsScaleAndShift) {
  auto a = box(20, 10, Point(1, 1), Point(0, 0));
  a->setScale(2);
  auto b = box(100, 50, Point(0.5f, 0.5f), Point(200, 300));
  LayoutUtil::layoutTo(a.get(), 0, 0, b.get(), 0.5f, 0, 3, -4);
  // a's bottom-left corner on b's bottom middle, shifted.
  EXPECT_FLOAT_EQ(a->boundingBox().minX(), 203);
  EXPECT_FLOAT_EQ(a->boundingBox().minY(), 271);
}

// With the anchor ignored, b starts at (200, 300) and its centre is (250, 325). Taking off half of
// a's size, 10 and 5, gives (240, 320).
TEST(LayoutUtil, NodesIgnoringTheirAnchorArePlacedByTheirOrigin) {
  auto a = box(20, 10, Point(0.5f, 0.5f), Point(0, 0));
  a->setIgnoresAnchorForPosition(true);
  auto b = box(100, 50, Point(0.5f, 0.5f), Point(200, 300));
  b->setIgnoresAnchorForPosition(true);
  LayoutUtil::layoutToCenter(a.get(), b.get(), 0, 0);
  EXPECT_EQ(a->position(), Point(240, 320));
}

TEST(LayoutUtil, ParentCentreWhateverTheAnchor) {
  for (Point anchor : {Point(0, 0), Point(0.5f, 0.5f), Point(1, 0.25f)}) {
    // The parent stands far from the origin to show that the child is placed in the parent's own
    // space: the centre is (150, 100) wherever the parent is.
    auto parent = box(300, 200, Point(0.5f, 0.5f), Point(1000, 1000));
    auto child = box(40, 30, anchor, Point(0, 0));
    parent->addChild(child.get());
    LayoutUtil::layoutToParentCenter(child.get(), parent.get(), 0, 0);
    EXPECT_FLOAT_EQ(child->boundingBox().midX(), 150);
    EXPECT_FLOAT_EQ(child->boundingBox().midY(), 100);
  }
}

TEST(LayoutUtil, ParentCornersWithNamedPoints) {
  auto parent = box(300, 200, Point(0, 0), Point(0, 0));
  auto child = box(40, 30, Point(0.5f, 0.5f), Point(0, 0));
  parent->addChild(child.get());
  // The parent's bottom right is (300, 0), and the shift of (-5, 5) moves the meeting point to
  // (295, 5).
  LayoutUtil::layoutToParent(child.get(), kLayoutBottomRight, parent.get(), kLayoutBottomRight, -5, 5);
  EXPECT_FLOAT_EQ(child->boundingBox().maxX(), 295);
  EXPECT_FLOAT_EQ(child->boundingBox().minY(), 5);
  LayoutUtil::layoutToParent(child.get(), 0.5f, 1, parent.get(), 0.5f, 1, 0, 0);
  EXPECT_FLOAT_EQ(child->boundingBox().maxY(), 200);
  EXPECT_FLOAT_EQ(child->boundingBox().midX(), 150);
}
