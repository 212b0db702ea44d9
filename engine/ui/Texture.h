#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// An image the engine knows by its path (or key) and pixel size; nothing is decoded or drawn.
class Texture : public RefCounted {
 public:
  static Texture* create(const std::string& path, const Size& pixelSize);
  // The resolved path, or the key it was added under.
  const std::string& path() const { return _path; }
  // 0 × 0 when the header could not be read.
  const Size& pixelSize() const { return _pixels; }
  // The size in points: pixels over the view's content scale.
  Size contentSize() const;

 private:
  Texture(std::string path, const Size& pixels) : _path(std::move(path)), _pixels(pixels) {}
  std::string _path;
  Size _pixels;
};

}  // namespace engine
