/*
 * Scans all pixels of a drawn picture and turns pixel positions back into design points, so that
 * callers can state places in scene units. The colour and ink searches only supply a test to the
 * one scan that finds the extremes, while counting makes its own pass. The picture is held by
 * reference, so a later redraw shows in the next call.
 */
#include "tests/engine/render/PixelProbe.h"

#include <algorithm>
#include <cstdlib>

namespace render_test {

bool PixelProbe::near(const engine::Rgba& p, const engine::Rgb& c, int tolerance) {
  return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}

engine::Rect PixelProbe::box(const Test& test) const {
  int minX = _picture.width(), minY = _picture.height(), maxX = -1, maxY = -1;
  for (int y = 0; y < _picture.height(); ++y)
    for (int x = 0; x < _picture.width(); ++x)
      if (test(_picture.pixel(x, y))) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return engine::Rect::Zero;
  float s = _picture.scale();
  float height = engine::Picture::kDesignHeight;
  // Pixel rows run down but design y runs up, so maxY gives the origin; + 1 takes in the last
  // pixel whole. At scale 2, columns 200 to 299 give x 100 and width 50.
  return engine::Rect(minX / s, height - (maxY + 1) / s, (maxX + 1 - minX) / s, (maxY + 1 - minY) / s);
}

engine::Rect PixelProbe::boxOfColour(const engine::Rgb& colour, int tolerance) const {
  return box([&](const engine::Rgba& p) { return near(p, colour, tolerance); });
}

engine::Rect PixelProbe::inkBox() const {
  return box([](const engine::Rgba& p) { return p.r > 8 || p.g > 8 || p.b > 8; });
}

int PixelProbe::count(const Test& test) const {
  int n = 0;
  for (int y = 0; y < _picture.height(); ++y)
    for (int x = 0; x < _picture.width(); ++x)
      if (test(_picture.pixel(x, y))) ++n;
  return n;
}

}  // namespace render_test
