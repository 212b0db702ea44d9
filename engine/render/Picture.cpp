/*
 * Owns a Cairo image surface covering the design screen at a given scale, and reads it back as
 * single pixels or a PNG file. A refused scale or a failed allocation leaves no surface, which
 * clearing, reading and saving each test for. Moving hands the surface over, so one picture at a
 * time destroys it.
 */
#include "engine/render/Picture.h"

#include <cairo.h>

#include <cmath>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

Picture::Picture(float scale) : _scale(scale) {
  // NaN compares false with both limits, so it needs the finite test.
  if (!std::isfinite(scale) || scale <= 0 || scale > kMaxScale) {
    Log::logf(LogLevel::Warn, "engine", "picture: scale %g refused (0 to %g)", static_cast<double>(scale),
              static_cast<double>(kMaxScale));
    return;
  }
  _width = static_cast<int>(std::lround(kDesignWidth * scale));
  _height = static_cast<int>(std::lround(kDesignHeight * scale));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
  // Cairo returns an error surface rather than null, and that too has to be destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    Log::logf(LogLevel::Warn, "engine", "picture: no surface of %d x %d", _width, _height);
    cairo_surface_destroy(s);
    _width = _height = 0;
    return;
  }
  _surface = s;
  clear();
}

Picture::~Picture() { reset(); }

Picture::Picture(Picture&& other) noexcept
    : _scale(other._scale), _width(other._width), _height(other._height), _surface(other._surface) {
  other._surface = nullptr;
  other._width = other._height = 0;
}

// The old surface is released before the swap, so the other picture ends up with none.
Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    reset();
    std::swap(_scale, other._scale);
    std::swap(_width, other._width);
    std::swap(_height, other._height);
    std::swap(_surface, other._surface);
  }
  return *this;
}

void Picture::reset() {
  if (_surface) cairo_surface_destroy(_surface);
  _surface = nullptr;
}

void Picture::clear() {
  if (!_surface) return;
  cairo_t* cr = cairo_create(_surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Replaces the pixels instead of blending, leaving opaque black.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

// Design y runs up, rows run down: at scale 2, (10, 950) is pixel (20, 20). Design y 0 falls just
// past the last row and reads as transparent.
Rgba Picture::pixelAt(const Point& design) const {
  return pixel(static_cast<int>(std::floor(design.x * _scale)),
               static_cast<int>(std::floor((kDesignHeight - design.y) * _scale)));
}

Rgba Picture::pixel(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return Rgba{0, 0, 0, 0};
  // Cairo requires a flush before its pixel memory is read directly.
  cairo_surface_flush(_surface);
  const unsigned char* row = cairo_image_surface_get_data(_surface) + y * cairo_image_surface_get_stride(_surface);
  std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
  auto a = static_cast<std::uint8_t>(argb >> 24);
  // Colours are stored multiplied by alpha: 64 at alpha 128 comes back as 128.
  auto unpremultiply = [a](std::uint32_t c) {
    return static_cast<std::uint8_t>(a == 0 ? 0 : std::lround((c & 0xff) * 255.0 / a));
  };
  return Rgba{unpremultiply(argb >> 16), unpremultiply(argb >> 8), unpremultiply(argb), a};
}

bool Picture::savePng(const std::string& path) const {
  if (!_surface) {
    Log::logf(LogLevel::Warn, "engine", "picture: nothing to save as %s", path.c_str());
    return false;
  }
  cairo_status_t status = cairo_surface_write_to_png(_surface, path.c_str());
  if (status == CAIRO_STATUS_SUCCESS) return true;
  Log::logf(LogLevel::Warn, "engine", "picture: cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
  return false;
}

}  // namespace engine
