/*
 * Builds scale-9 nodes from a texture file or a cached frame and decides their content size. Until
 * a preferred size is given, each new image sets the size; afterwards the preferred size stays.
 */
#include "engine/ui/NinePatch.h"

#include "engine/ui/Frames.h"
#include "engine/ui/Textures.h"

namespace engine {

NinePatch* NinePatch::create() { return makeAutoreleased<NinePatch>(); }

NinePatch* NinePatch::create(const std::string& file, const Insets& insets) {
  Texture* texture = Textures::shared().add(file);
  if (!texture) return nullptr;
  NinePatch* patch = create();
  if (!patch) return nullptr;
  patch->setTexture(texture);
  patch->setInsets(insets);
  return patch;
}

NinePatch* NinePatch::createWithFrame(const std::string& name, const Insets& insets) {
  // Only looks in the cache, so the sheet holding this frame must have been added before.
  SpriteFrame* frame = Frames::shared().frame(name);
  if (!frame) return nullptr;
  NinePatch* patch = create();
  if (!patch) return nullptr;
  patch->setFrame(frame);
  patch->setInsets(insets);
  return patch;
}

bool NinePatch::init() {
  setAnchor(kAnchorCentre);
  return true;
}

void NinePatch::sizeToImage() {
  // A flag rather than a test for zero, so that even a zero preferred size counts as set.
  if (!_hasPreferred) setContentSize(_image.size());
}

void NinePatch::setTexture(Texture* texture) {
  _image.setTexture(texture);
  sizeToImage();
}

void NinePatch::setFrame(SpriteFrame* frame) {
  _image.setFrame(frame);
  sizeToImage();
}

void NinePatch::setPreferredSize(const Size& size) {
  _preferred = size;
  _hasPreferred = true;
  setContentSize(size);
}

}  // namespace engine
