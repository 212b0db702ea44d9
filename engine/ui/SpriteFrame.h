#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/ui/Texture.h"

namespace engine {

// A named rectangle of a texture (retained; may be null when the sheet's texture is missing).
class SpriteFrame : public RefCounted {
 public:
  static SpriteFrame* create(const std::string& name, Texture* texture, const Rect& rect, bool rotated = false);
  const std::string& name() const { return _name; }
  Texture* texture() const { return _texture.get(); }
  // In texture pixels, as the sheet gives it.
  const Rect& rect() const { return _rect; }
  bool rotated() const { return _rotated; }
  // The size in points: the rectangle's size over the view's content scale.
  Size contentSize() const;

 private:
  SpriteFrame(std::string name, Texture* texture, const Rect& rect, bool rotated)
      : _name(std::move(name)), _texture(texture), _rect(rect), _rotated(rotated) {}
  std::string _name;
  Retained<Texture> _texture;
  Rect _rect;
  bool _rotated;
};

}  // namespace engine
