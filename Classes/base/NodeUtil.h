#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"

// Walks over node trees. The walks are breadth-first from the given node, children in child order.

// Calls fn on the node and every descendant, breadth-first (fn must not change the tree).
void forEachInTree(engine::Node* root, const std::function<void(engine::Node*)>& fn);
// The number of ancestors of a node (0 without a parent).
int getNodeDepth(const engine::Node* node);
// Every particle system in the tree gets the position type.
void setParticlesPosition(engine::Node* node, engine::ParticlePositionType type);
// Every layer in the tree has its touch handling switched on or off.
void enableAllTouchbleNode(engine::Node* node, bool enabled);
// Hides the sprite and puts in its place a horizontal bar drawn with it, one z-order above it in the same
// parent, growing from the left edge (fromLeft) or the right. The caller sets the percentage.
engine::ProgressFill* createProgressBarFor(engine::Sprite* sprite, bool fromLeft);
