/*
 * Builds small node trees and checks helpers that measure depth, set particles and touch layers
 * throughout a tree, and put a progress bar in a sprite's place. The trees hang from a retained
 * root, which keeps the added children alive. Null is valid input for the depth and progress bar
 * helpers.
 */
#include "base/NodeUtil.h"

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

// The deepest emitter sits under two nested layers, so a helper that looked at direct children
// alone would miss it.
TEST(NodeUtil, ParticlesAndLayersAnywhereInTheTreeAreSet) {
  engine::Retained<engine::Node> root = engine::Node::create();
  auto* layer = engine::InputLayer::create();
  auto* inner = engine::InputLayer::create();
  auto* particles = engine::ParticleEmitter::create();
  auto* deep = engine::ParticleEmitter::create();
  root->addChild(layer);
  root->addChild(particles);
  layer->addChild(inner);
  inner->addChild(deep);
  setParticlesPosition(root.get(), engine::ParticlePositionType::Grouped);
  EXPECT_EQ(particles->positionType(), engine::ParticlePositionType::Grouped);
  EXPECT_EQ(deep->positionType(), engine::ParticlePositionType::Grouped);
  enableAllTouchbleNode(root.get(), true);
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_TRUE(inner->isTouchEnabled());
  // The start node is included: layer is switched off along with the one inside it.
  enableAllTouchbleNode(layer, false);
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_FALSE(inner->isTouchEnabled());
}

TEST(NodeUtil, ProgressBarTakesTheSpritesPlace) {
  engine::Retained<engine::Node> parent = engine::Node::create();
  auto* sprite = engine::Sprite::create();
  sprite->setPosition(engine::Point(30, 40));
  sprite->setAnchor(engine::Point(0, 0.5f));
  parent->addChild(sprite, 3);
  // The second round reuses a sprite that is already hidden and has a bar, and must give the same
  // result. The bar's z is 4, one above the sprite's 3.
  for (bool fromLeft : {true, false}) {
    engine::ProgressFill* bar = createProgressBarFor(sprite, fromLeft);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(bar->sprite(), sprite);
    EXPECT_EQ(bar->parent(), parent.get());
    EXPECT_EQ(bar->z(), 4);
    EXPECT_EQ(bar->position(), sprite->position());
    EXPECT_EQ(bar->anchor(), sprite->anchor());
    EXPECT_EQ(bar->type(), engine::ProgressType::Bar);
    EXPECT_EQ(bar->midpoint().x, fromLeft ? 0 : 1);
    // A change rate of (1, 0) lets the fill vary in width alone; the midpoint, 0 or 1, is the side
    // it grows from.
    EXPECT_EQ(bar->barChangeRate(), engine::Point(1, 0));
  }
  EXPECT_EQ(createProgressBarFor(nullptr, true), nullptr);
}
