#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/Texture.h"

namespace engine {

// What an image node shows: a whole texture, or a frame and its texture (both retained); or nothing, with the
// name of the picture it was asked to show that no sheet or file holds.
class ImageRef {
 public:
  void setTexture(Texture* texture) {
    _frame.reset();
    _texture = texture;
    _missing.clear();
  }
  void setFrame(SpriteFrame* frame) {
    _frame = frame;
    _texture = frame ? frame->texture() : nullptr;
    _missing.clear();
  }
  void setMissing(const std::string& name) {
    _frame.reset();
    _texture.reset();
    _missing = name;
  }
  Texture* texture() const { return _texture.get(); }
  SpriteFrame* frame() const { return _frame.get(); }
  const std::string& missing() const { return _missing; }
  // The frame's size, else the texture's.
  Size size() const {
    if (_frame) return _frame->contentSize();
    return _texture ? _texture->contentSize() : Size::Zero;
  }

 private:
  Retained<Texture> _texture;
  Retained<SpriteFrame> _frame;
  std::string _missing;
};

}  // namespace engine
