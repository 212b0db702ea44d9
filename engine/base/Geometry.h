/*
 * Plain value types for positions, areas, colours and transforms. Rect is built from a Point and a
 * Size and works out its edges on demand, and Affine maps points and rectangles from one space to
 * another. Objects hold no shared state, so copies are independent.
 */
#pragma once

#include <cstdint>

namespace engine {

// Floats, y up, origin bottom-left.
struct Point {
  float x = 0, y = 0;
  Point() = default;
  Point(float x_, float y_) : x(x_), y(y_) {}
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  Point operator*(float s) const { return {x * s, y * s}; }
  // Exact float comparison; use nearlyEqual for computed coordinates, where rounding can make
  // equal results differ.
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
  float distance(const Point& o) const;
  static const Point Zero;
};

struct Size {
  float width = 0, height = 0;
  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
  // Both sides must be above zero, so a negative size counts as having no area.
  bool hasArea() const { return width > 0 && height > 0; }
  static const Size Zero;
};

// The origin is the lower-left corner as long as the size is not negative. Sizes are not
// normalised: with a negative width maxX lies below minX and contains is false for every point.
struct Rect {
  Point origin;
  Size size;
  Rect() = default;
  Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  Rect(Point o, Size s) : origin(o), size(s) {}
  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  float midX() const { return origin.x + size.width / 2; }
  float midY() const { return origin.y + size.height / 2; }
  // Edges included.
  bool contains(const Point& p) const;
  bool intersects(const Rect& o) const;
  Rect unionWith(const Rect& o) const;
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  static const Rect Zero;
};

struct Insets {
  float l = 0, t = 0, r = 0, b = 0;
};

// A default colour is white, not black.
struct Rgb {
  std::uint8_t r = 255, g = 255, b = 255;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
  static const Rgb Black;
  static const Rgb White;
};

struct Rgba {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

extern const Point kAnchorCentre;

// 2x3 affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  // These defaults are the identity transform, and identity() relies on them.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine identity() { return {}; }
  static Affine translation(float x, float y);
  static Affine scaling(float sx, float sy);
  // Degrees clockwise, as nodes rotate.
  static Affine rotationClockwise(float degrees);
  // this applied after o.
  Affine concat(const Affine& o) const;
  Affine inverted() const;
  Point apply(const Point& p) const;
  Rect apply(const Rect& r) const;
};

// The tolerance is absolute. Near 10000 neighbouring floats lie about 0.001 apart, so there the
// default 1e-4 accepts only equal values; pass a larger eps for big coordinates.
bool nearlyEqual(float a, float b, float eps = 1e-4f);
bool nearlyEqual(const Point& a, const Point& b, float eps = 1e-4f);

}  // namespace engine
