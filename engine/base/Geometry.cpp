/*
 * Implements the rectangle tests and the affine maths declared in the header. Transforms act on
 * column vectors, so in a concat the right-hand one takes effect first, and a transformed
 * rectangle comes back as its upright bounding box.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Point Point::Zero{0, 0};
const Size Size::Zero{0, 0};
const Rect Rect::Zero{0, 0, 0, 0};
const Rgb Rgb::Black{0, 0, 0};
const Rgb Rgb::White{255, 255, 255};
const Point kAnchorCentre{0.5f, 0.5f};

float Point::distance(const Point& o) const { return std::hypot(x - o.x, y - o.y); }

bool Rect::contains(const Point& p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }

bool Rect::intersects(const Rect& o) const {
  // Negates the four ways of lying apart, so touching counts: 0..10 and 10..20 intersect, as 10 <
  // 10 is false.
  return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Rect Rect::unionWith(const Rect& o) const {
  // An empty rectangle still counts by its position: Zero joined with (5, 5, 1, 1) gives (0, 0, 6,
  // 6).
  float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
  float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Affine Affine::translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

Affine Affine::scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

Affine Affine::rotationClockwise(float degrees) {
  // With y up a positive angle turns counterclockwise, hence the minus: 90 degrees takes (1, 0) to
  // (0, -1).
  float r = -degrees * static_cast<float>(M_PI) / 180.0f;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::concat(const Affine& o) const {
  // Apply o first, then this.
  return {a * o.a + c * o.b,           b * o.a + d * o.b,           a * o.c + c * o.d,
          b * o.c + d * o.d,           a * o.tx + c * o.ty + tx,    b * o.tx + d * o.ty + ty};
}

Affine Affine::inverted() const {
  float det = a * d - b * c;
  // A transform that flattens an axis, such as scaling(0, 1), has no inverse and yields identity.
  if (det == 0) return identity();
  float inv = 1.0f / det;
  Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // Needs the inverted linear part first: scale 2 with tx 10 gives scale 0.5 and tx -5.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Point Affine::apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Rect Affine::apply(const Rect& r) const {
  // Rotation can make any corner the extreme one, so all four are compared: a 10 by 10 square
  // turned 45 degrees yields a box about 14.14 wide.
  Point p[4] = {apply(r.origin), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                apply({r.maxX(), r.maxY()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool nearlyEqual(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

bool nearlyEqual(const Point& a, const Point& b, float eps) {
  return nearlyEqual(a.x, b.x, eps) && nearlyEqual(a.y, b.y, eps);
}

}  // namespace engine
