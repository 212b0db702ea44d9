#pragma once

#include <string>

#include "engine/base/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// A drawn screen: a Cairo image surface of the 640 x 960 design screen times a scale, cleared to opaque black.
// Move-only; owns its surface.
class Picture {
 public:
  static constexpr float kDesignWidth = 640;
  static constexpr float kDesignHeight = 960;
  // Scales outside (0, kMaxScale] make no surface (logged).
  static constexpr float kMaxScale = 4;

  explicit Picture(float scale = 1);
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return _surface != nullptr; }
  float scale() const { return _scale; }
  int width() const { return _width; }
  int height() const { return _height; }
  cairo_surface_t* surface() const { return _surface; }
  void clear();
  // The pixel under a design point (y up), un-premultiplied; transparent black outside the picture.
  Rgba pixelAt(const Point& design) const;
  // The pixel at a surface position (y down, origin top-left).
  Rgba pixel(int x, int y) const;
  // False (logged) when the file cannot be written.
  bool savePng(const std::string& path) const;

 private:
  void reset();
  float _scale = 1;
  int _width = 0;
  int _height = 0;
  cairo_surface_t* _surface = nullptr;
};

}  // namespace engine
