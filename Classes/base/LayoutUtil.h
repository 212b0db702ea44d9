#pragma once

#include "engine/scene/Node.h"

// Nine named points of a node's box.
enum ccLayoutPosion {
  kLayoutCenter = 0,
  kLayoutLeft = 1,
  kLayoutRight = 2,
  kLayoutTop = 3,
  kLayoutBottom = 4,
  kLayoutTopLeft = 5,
  kLayoutBottomLeft = 6,
  kLayoutTopRight = 7,
  kLayoutBottomRight = 8,
};

// Places a node so that a point of its box (ratios of width and height) lies on a point of another box,
// shifted by (dx, dy). Positions are in the node's parent space; box sizes are bounding-box sizes.
class LayoutUtil {
 public:
  // target has the same parent as node.
  static void layoutTo(engine::Node* node, float ax, float ay, engine::Node* target, float bx, float by, float dx,
                       float dy);
  static void layoutTo(engine::Node* node, ccLayoutPosion from, engine::Node* target, ccLayoutPosion to, float dx,
                       float dy);
  static void layoutToCenter(engine::Node* node, engine::Node* target, float dx, float dy);
  // parent is node's parent; its box is taken in its own space, from (0, 0) over its content size.
  static void layoutToParent(engine::Node* node, float ax, float ay, engine::Node* parent, float bx, float by, float dx,
                             float dy);
  static void layoutToParent(engine::Node* node, ccLayoutPosion from, engine::Node* parent, ccLayoutPosion to, float dx,
                             float dy);
  static void layoutToParentCenter(engine::Node* node, engine::Node* parent, float dx, float dy);
};
