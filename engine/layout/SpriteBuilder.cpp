/*
 * Makes sprites and registers their image and flip properties. `texture` and `frame` both go to
 * LayoutImages::show() with the given string; the flag is false for a texture and true for a
 * frame.
 */
#include "engine/layout/SpriteBuilder.h"

#include "engine/layout/LayoutImages.h"
#include "engine/ui/Sprite.h"

namespace engine {

SpriteBuilder::SpriteBuilder() {
  addPropertyOf<Sprite>("texture", {ValueKind::String, {}}, [](Sprite* s, const Json::Value& v) {
    LayoutImages::show(s, {false, v.asString()});
  });
  addPropertyOf<Sprite>("frame", {ValueKind::String, {}}, [](Sprite* s, const Json::Value& v) {
    LayoutImages::show(s, {true, v.asString()});
  });
  addPropertyOf<Sprite>("flipX", {ValueKind::Bool, {}},
                        [](Sprite* s, const Json::Value& v) { s->setFlipX(v.asBool()); });
}

Node* SpriteBuilder::createNode() { return Sprite::create(); }

}  // namespace engine
