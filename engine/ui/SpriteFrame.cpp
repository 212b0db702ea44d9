/*
 * Creates autoreleased frames and converts their pixel size to points.
 */
#include "engine/ui/SpriteFrame.h"

#include "engine/scene/Stage.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& name, Texture* texture, const Rect& rect, bool rotated) {
  auto* f = new SpriteFrame(name, texture, rect, rotated);
  f->autorelease();
  return f;
}

Size SpriteFrame::contentSize() const {
  float scale = View::shared().contentScale();
  // Avoids dividing by zero. At scale 2, 64 × 32 pixels give 32 × 16 points.
  if (scale <= 0) scale = 1;
  return Size(_rect.size.width / scale, _rect.size.height / scale);
}

}  // namespace engine
