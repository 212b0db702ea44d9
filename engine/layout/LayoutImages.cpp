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

template <class T>
T* showing(T* node, const LayoutImage& image) {
  if (!node) return nullptr;
  if (image.isFrame) {
    if (SpriteFrame* f = LayoutImages::frame(image.name)) node->setFrame(f);
  } else if (Texture* t = LayoutImages::texture(image.name)) {
    node->setTexture(t);
  }
  return node;
}

}  // namespace

Sprite* LayoutImages::sprite(const LayoutImage& image) { return showing(Sprite::create(), image); }

NinePatch* LayoutImages::patch(const LayoutImage& image) { return showing(NinePatch::create(), image); }

}  // namespace engine
