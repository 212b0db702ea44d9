#pragma once

#include "engine/base/RefCounted.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/Texture.h"

namespace engine {

// What an image node shows: a whole texture, or a frame and its texture (both retained).
class ImageRef {
 public:
  void setTexture(Texture* texture) {
    _frame.reset();
    _texture = texture;
  }
  void setFrame(SpriteFrame* frame) {
    _frame = frame;
    _texture = frame ? frame->texture() : nullptr;
  }
  Texture* texture() const { return _texture.get(); }
  SpriteFrame* frame() const { return _frame.get(); }
  // The frame's size, else the texture's.
  Size size() const {
    if (_frame) return _frame->contentSize();
    return _texture ? _texture->contentSize() : Size::Zero;
  }

 private:
  Retained<Texture> _texture;
  Retained<SpriteFrame> _frame;
};

}  // namespace engine
