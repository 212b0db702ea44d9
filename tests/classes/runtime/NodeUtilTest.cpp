/*
 * Checks that a node's depth is the number of its ancestors: 0 for a root or for null, 2 for a
 * grandchild.
 */
#include "runtime/NodeUtil.h"

#include <gtest/gtest.h>

TEST(NodeUtil, DepthCountsAncestors) {
  engine::Retained<engine::Node> root = engine::Node::create();
  auto* child = engine::Node::create();
  auto* grandchild = engine::Node::create();
  root->addChild(child);
  child->addChild(grandchild);
  EXPECT_EQ(getNodeDepth(root.get()), 0);
  EXPECT_EQ(getNodeDepth(child), 1);
  EXPECT_EQ(getNodeDepth(grandchild), 2);
  EXPECT_EQ(getNodeDepth(nullptr), 0);
}
