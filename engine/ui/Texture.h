#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// What a texture made from a text holds, so a drawing pass can draw it: the text, its font size in points and
// the width it wraps at (0: one line).
struct TextImage {
  std::string text;
  float fontSize = 0;
  float wrapWidth = 0;
};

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
  // The text of a texture made from one (Textures::renderText); null for an image.
  const TextImage* textImage() const { return _text ? &*_text : nullptr; }
  void setTextImage(TextImage text) { _text = std::move(text); }

 private:
  Texture(std::string path, const Size& pixels) : _path(std::move(path)), _pixels(pixels) {}
  std::string _path;
  Size _pixels;
  std::optional<TextImage> _text;
};

}  // namespace engine
