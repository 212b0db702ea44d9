/*
 * Creates autoreleased textures and converts their pixel size to points, so 200 pixels at content
 * scale 2 give 100.
 */
#include "engine/ui/Texture.h"

#include "engine/scene/Stage.h"

namespace engine {

Texture* Texture::create(const std::string& path, const Size& pixelSize) {
  auto* t = new Texture(path, pixelSize);
  t->autorelease();
  return t;
}

Size Texture::contentSize() const {
  float scale = View::shared().contentScale();
  if (scale <= 0) scale = 1;
  return Size(_pixels.width / scale, _pixels.height / scale);
}

}  // namespace engine
