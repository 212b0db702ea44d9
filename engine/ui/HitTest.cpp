/*
 * Relates a node's box to world space: worldBox maps the box outward, while containsWorldPoint
 * brings the point into node space.
 */
#include "engine/ui/HitTest.h"

#include "engine/scene/Node.h"

namespace engine {

Rect worldBox(const Node* node) {
  if (!node) return Rect::Zero;
  return node->nodeToWorld().apply(Rect(Point::Zero, node->contentSize()));
}

bool containsWorldPoint(const Node* node, const Point& world) {
  if (!node) return false;
  return Rect(Point::Zero, node->contentSize()).contains(node->toNodeSpace(world));
}

}  // namespace engine
