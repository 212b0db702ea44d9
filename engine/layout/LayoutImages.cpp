/*
 * Puts the image a layout names on a sprite or scale-9 node, with both node kinds going through
 * one template that asks the frame or the texture cache, as `isFrame` says, and records the name
 * when nothing can be shown.
 */
#include "engine/layout/LayoutImages.h"

#include "engine/base/Log.h"
#include "engine/ui/Frames.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"

namespace engine {

Texture* LayoutImages::texture(const std::string& path) {
  Texture* t = Textures::shared().add(path);
  if (!t) Log::logf(LogLevel::Warn, "engine", "layout: no texture \"%s\"", path.c_str());
  return t;
}

SpriteFrame* LayoutImages::frame(const std::string& name) {
  SpriteFrame* f = Frames::shared().frame(name);
  if (!f) Log::logf(LogLevel::Warn, "engine", "layout: no sprite frame \"%s\"", name.c_str());
  return f;
}

namespace {

// A frame name that is not found is not tried as a texture: the else belongs to the `isFrame`
// test. Either miss falls through to the last line, which records the name if the node has no
// image yet.
template <class T>
void showing(T* node, const LayoutImage& image) {
  if (!node) return;
  if (image.isFrame) {
    if (SpriteFrame* f = LayoutImages::frame(image.name)) return node->setFrame(f);
  } else if (Texture* t = LayoutImages::texture(image.name)) {
    return node->setTexture(t);
  }
  // An image the node already shows (a game kind's own) stays.
  if (!node->texture() && !node->frame()) node->setMissingImage(image.name);
}

}  // namespace

void LayoutImages::show(Sprite* sprite, const LayoutImage& image) { showing(sprite, image); }

void LayoutImages::show(NinePatch* patch, const LayoutImage& image) { showing(patch, image); }

Sprite* LayoutImages::sprite(const LayoutImage& image) {
  Sprite* s = Sprite::create();
  showing(s, image);
  return s;
}

NinePatch* LayoutImages::patch(const LayoutImage& image) {
  NinePatch* p = NinePatch::create();
  showing(p, image);
  return p;
}

}  // namespace engine
