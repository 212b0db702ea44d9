#include "engine/layout/SpriteBuilder.h"

#include "engine/layout/LayoutImages.h"
#include "engine/ui/Sprite.h"

namespace engine {

SpriteBuilder::SpriteBuilder() {
  addPropertyOf<Sprite>("texture", {ValueKind::String, {}}, [](Sprite* s, const Json::Value& v) {
    if (Texture* t = LayoutImages::texture(v.asString())) s->setTexture(t);
  });
  addPropertyOf<Sprite>("frame", {ValueKind::String, {}}, [](Sprite* s, const Json::Value& v) {
    if (SpriteFrame* f = LayoutImages::frame(v.asString())) s->setFrame(f);
  });
  addPropertyOf<Sprite>("flipX", {ValueKind::Bool, {}},
                        [](Sprite* s, const Json::Value& v) { s->setFlipX(v.asBool()); });
}

Node* SpriteBuilder::createNode() { return Sprite::create(); }

}  // namespace engine
