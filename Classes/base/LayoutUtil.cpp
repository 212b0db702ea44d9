/*
 * Computes the position a node needs so that a chosen point of its box meets a chosen point of
 * another box. The overloads with named points turn them into ratios and call the ratio overloads,
 * which end in place(). Siblings are measured from the target's position and anchor, parents from
 * their own origin, so the two families must not be mixed up.
 */
#include "base/LayoutUtil.h"

namespace {

engine::Point ratios(ccLayoutPosion p) {
  // Indexed by the enum's values, so the order here must follow ccLayoutPosion. Ratios run from
  // the left and from the bottom: (0, 1) is the top left.
  static const engine::Point kRatios[] = {{0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0.5f, 0},
                                          {0, 1},       {0, 0},    {1, 1},    {1, 0}};
  // The unsigned cast turns a negative value into a large one, so one comparison covers both ends;
  // a value out of range means the centre.
  return static_cast<unsigned>(p) < 9 ? kRatios[p] : kRatios[0];
}

// A node that ignores its anchor is positioned by its bottom-left corner, whatever anchor() says.
engine::Point positioningAnchor(const engine::Node* node) {
  return node->ignoresAnchorForPosition() ? engine::Point::Zero : node->anchor();
}

// Moves node so that its point (ax, ay) lies on the point (bx, by) of a box at origin, anchored at t.
void place(engine::Node* node, float ax, float ay, const engine::Point& origin, const engine::Point& t,
           const engine::Size& box, float bx, float by, float dx, float dy) {
  const engine::Point a = positioningAnchor(node);
  const engine::Size size = node->boundingBox().size;
  // Across, with a node 100 wide anchored at 0.5 whose left edge (ax 0) goes to the right edge (bx
  // 1) of a box 80 wide at 200, also anchored at 0.5: 200 + 0.5 * 100 + 0.5 * 80 = 290. The node's
  // left edge is then at 240, as is the box's right edge.
  node->setPosition(origin.x + (a.x - ax) * size.width + (bx - t.x) * box.width + dx,
                    origin.y + (a.y - ay) * size.height + (by - t.y) * box.height + dy);
}

}  // namespace

void LayoutUtil::layoutTo(engine::Node* node, float ax, float ay, engine::Node* target, float bx, float by, float dx,
                          float dy) {
  place(node, ax, ay, target->position(), positioningAnchor(target), target->boundingBox().size, bx, by, dx, dy);
}

void LayoutUtil::layoutTo(engine::Node* node, ccLayoutPosion from, engine::Node* target, ccLayoutPosion to, float dx,
                          float dy) {
  const engine::Point a = ratios(from), b = ratios(to);
  layoutTo(node, a.x, a.y, target, b.x, b.y, dx, dy);
}

void LayoutUtil::layoutToCenter(engine::Node* node, engine::Node* target, float dx, float dy) {
  layoutTo(node, 0.5f, 0.5f, target, 0.5f, 0.5f, dx, dy);
}

void LayoutUtil::layoutToParent(engine::Node* node, float ax, float ay, engine::Node* parent, float bx, float by,
                                float dx, float dy) {
  // A child's position counts from the parent's bottom-left corner, so origin and anchor are zero
  // and the parent's own position and anchor play no part.
  place(node, ax, ay, engine::Point::Zero, engine::Point::Zero, parent->contentSize(), bx, by, dx, dy);
}

void LayoutUtil::layoutToParent(engine::Node* node, ccLayoutPosion from, engine::Node* parent, ccLayoutPosion to,
                                float dx, float dy) {
  const engine::Point a = ratios(from), b = ratios(to);
  layoutToParent(node, a.x, a.y, parent, b.x, b.y, dx, dy);
}

void LayoutUtil::layoutToParentCenter(engine::Node* node, engine::Node* parent, float dx, float dy) {
  layoutToParent(node, 0.5f, 0.5f, parent, 0.5f, 0.5f, dx, dy);
}
