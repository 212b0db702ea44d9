/*
 * Builds sprites from a file, a frame name, a texture or a frame; names are looked up in the
 * shared textures or frames first, and a null result gives no sprite.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/Frames.h"
#include "engine/ui/Textures.h"

namespace engine {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createWithTexture(Textures::shared().add(file)); }

Sprite* Sprite::createWithFrame(const std::string& name) { return createWithFrame(Frames::shared().frame(name)); }

Sprite* Sprite::createWithTexture(Texture* texture) {
  if (!texture) return nullptr;
  Sprite* s = create();
  if (s) s->setTexture(texture);
  return s;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  Sprite* s = create();
  if (s) s->setFrame(frame);
  return s;
}

bool Sprite::init() {
  setAnchor(kAnchorCentre);
  return true;
}

void Sprite::setTexture(Texture* texture) {
  _image.setTexture(texture);
  // Read after the image has changed, since the size comes from the picture it now holds.
  setContentSize(_image.size());
}

void Sprite::setFrame(SpriteFrame* frame) {
  _image.setFrame(frame);
  setContentSize(_image.size());
}

}  // namespace engine
