#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/render/Picture.h"

namespace render_test {

// Reads a drawn picture back in design points: the box around the pixels that pass a test.
class PixelProbe {
 public:
  using Test = std::function<bool(const engine::Rgba&)>;
  explicit PixelProbe(const engine::Picture& picture) : _picture(picture) {}
  // In design points (y up); Rect::Zero when no pixel passes.
  engine::Rect box(const Test& test) const;
  engine::Rect boxOfColour(const engine::Rgb& colour, int tolerance = 2) const;
  // Any pixel that is not the black the picture is cleared to.
  engine::Rect inkBox() const;
  int count(const Test& test) const;

  static bool near(const engine::Rgba& p, const engine::Rgb& c, int tolerance = 2);

 private:
  const engine::Picture& _picture;
};

}  // namespace render_test
