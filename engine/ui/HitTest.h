#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// The node's own box (origin, content size) in world space.
Rect worldBox(const Node* node);
// Whether a world point lies in the node's own box (edges included).
bool containsWorldPoint(const Node* node, const Point& world);

}  // namespace engine
