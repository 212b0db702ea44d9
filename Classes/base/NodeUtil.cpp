/*
 * Applies a function to a whole node tree through a queue, and builds the particle and touch
 * switches on that walk by casting each node to the kind they care about. Separately, it counts a
 * node's ancestors and turns a sprite into a progress bar.
 */
#include "base/NodeUtil.h"

#include <deque>

void forEachInTree(engine::Node* root, const std::function<void(engine::Node*)>& fn) {
  std::deque<engine::Node*> queue;
  if (root) queue.push_back(root);
  while (!queue.empty()) {
    engine::Node* node = queue.front();
    queue.pop_front();
    // The queue holds plain pointers, so a node freed by fn while it waits would still be visited.
    // Children are queued after the call, from the list as fn leaves it.
    fn(node);
    for (engine::Node* child : node->children()) queue.push_back(child);
  }
}

int getNodeDepth(const engine::Node* node) {
  int depth = 0;
  // Null gives 0, the same as a root; a grandchild of the root gives 2.
  for (const engine::Node* p = node ? node->parent() : nullptr; p; p = p->parent()) ++depth;
  return depth;
}

void setParticlesPosition(engine::Node* node, engine::ParticlePositionType type) {
  forEachInTree(node, [type](engine::Node* n) {
    if (auto* particles = dynamic_cast<engine::ParticleEmitter*>(n)) particles->setPositionType(type);
  });
}

void enableAllTouchbleNode(engine::Node* node, bool enabled) {
  forEachInTree(node, [enabled](engine::Node* n) {
    if (auto* layer = dynamic_cast<engine::InputLayer*>(n)) layer->setTouchEnabled(enabled);
  });
}

engine::ProgressFill* createProgressBarFor(engine::Sprite* sprite, bool fromLeft) {
  engine::ProgressFill* bar = engine::ProgressFill::create(sprite);
  if (!bar) return nullptr;
  // Hidden only once the bar exists, so a failed creation leaves the sprite showing.
  sprite->setVisible(false);
  bar->setType(engine::ProgressType::Bar);
  // The midpoint is the edge that stays put: x 0 fills rightwards, x 1 leftwards.
  bar->setMidpoint(engine::Point(fromLeft ? 0.0f : 1.0f, 0));
  // Only the width follows the percentage; the height stays full.
  bar->setBarChangeRate(engine::Point(1, 0));
  bar->setPosition(sprite->position());
  bar->setAnchor(sprite->anchor());
  // Without a parent the bar is in no tree, and the caller has to add it.
  if (engine::Node* parent = sprite->parent()) parent->addChild(bar, sprite->z() + 1);
  return bar;
}
