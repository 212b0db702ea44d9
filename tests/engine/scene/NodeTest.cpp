/*
 * Checks the node tree: child order, ownership, coordinate conversion, and the enter and exit
 * calls that spread from a running scene. The first two tests need no stage, as order and geometry
 * work on a tree that isn't running. The others run a scene for one frame first, because a child
 * only enters when its parent is already running.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameStepper.h"

using namespace engine;
using testing_support::FrameStepper;

TEST(Node, TreeOperationsByTagAndOrder) {
  Retained<Node> root = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  root->addChild(a, 5, 1);
  root->addChild(b, -1, 2);
  root->addChild(c, 5, 3);
  EXPECT_EQ(root->children(), (std::vector<Node*>{a, b, c}));
  // Sorted by z, with a before c because equal z values keep the order of adding.
  EXPECT_EQ(root->childrenByZ(), (std::vector<Node*>{b, a, c}));
  EXPECT_EQ(root->childByTag(2), b);
  EXPECT_EQ(b->parent(), root.get());
  // Has to exist before the refused addChild, or its warning would be missed.
  Log::Capture capture;
  Retained<Node> other = Node::create();
  other->addChild(b);
  EXPECT_EQ(b->parent(), root.get()) << "a child with a parent is refused";
  EXPECT_TRUE(capture.containsText("already has a parent"));
  root->removeChildByTag(2);
  EXPECT_EQ(root->childCount(), 2u);
  root->removeAllChildren();
  EXPECT_EQ(root->childCount(), 0u);
}

TEST(Node, GeometryAndSpaceConversion) {
  Retained<Node> parent = Node::create();
  parent->setPosition(100, 100);
  Node* child = Node::create();
  child->setContentSize(Size(50, 20));
  child->setAnchor(kAnchorCentre);
  child->setPosition(10, 10);
  child->setScale(2);
  parent->addChild(child);
  Rect box = child->boundingBox();
  // Scaled by 2, the child is 100 by 40 around (10, 10): 10 - 50 = -40 and 10 - 20 = -10.
  EXPECT_FLOAT_EQ(box.origin.x, -40);
  EXPECT_FLOAT_EQ(box.origin.y, -10);
  EXPECT_FLOAT_EQ(box.size.width, 100);
  // (25, 10) is the child's centre and its anchor, so scale doesn't move it: (10, 10) in the
  // parent, (110, 110) in the world.
  EXPECT_TRUE(nearlyEqual(child->toWorldSpace(Point(25, 10)), Point(110, 110)));
  EXPECT_TRUE(nearlyEqual(child->toNodeSpace(Point(110, 110)), Point(25, 10)));
  child->setRotation(90);
  Rect rotated = child->boundingBox();
  // A quarter turn swaps the sides, from 100 by 40 to 40 by 100.
  EXPECT_NEAR(rotated.size.width, 40, 1e-3);
  EXPECT_NEAR(rotated.size.height, 100, 1e-3);
  Retained<InputLayer> layer = InputLayer::create();
  EXPECT_TRUE(layer->ignoresAnchorForPosition());
}

TEST(Node, AddingToARunningParentEntersTheChildAndRemovalExitsIt) {
  FrameStepper f;
  Stage::shared().runFirst(Scene::create());
  f.step();
  Scene* scene = Stage::shared().running();
  // Holding the child also keeps its grandchild, so both can be checked after removal.
  Retained<Node> child = Node::create();
  Node* grandchild = Node::create();
  child->addChild(grandchild);
  EXPECT_FALSE(grandchild->isRunning());
  scene->addChild(child.get());
  EXPECT_TRUE(child->isRunning());
  EXPECT_TRUE(grandchild->isRunning());
  child->removeFromParent();
  EXPECT_FALSE(grandchild->isRunning());
  EXPECT_EQ(child->parent(), nullptr);
}

TEST(Node, ComponentsHearTheirOwner) {
  struct Probe : Component {
    Probe() : Component("probe") {}
    int enters = 0, exits = 0;
    void onOwnerEnter() override { ++enters; }
    void onOwnerExit() override { ++exits; }
  };
  FrameStepper f;
  Stage::shared().runFirst(Scene::create());
  f.step();
  Retained<Node> n = Node::create();
  auto* p = new Probe();
  n->addComponent(p);
  // The node has taken its own reference, so this gives up the one from new; p stays valid as long
  // as n holds it.
  p->release();
  Stage::shared().running()->addChild(n.get());
  n->removeFromParent();
  EXPECT_EQ(p->enters, 1);
  EXPECT_EQ(p->exits, 1);
  // Leaving the scene calls the exit hook but doesn't detach the component.
  EXPECT_EQ(n->component("probe"), p);
  EXPECT_EQ(p->owner(), n.get());
}
