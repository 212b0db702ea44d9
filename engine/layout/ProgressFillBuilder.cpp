/*
 * Makes progress fills and registers the properties that shape them: the sprite, the fill type,
 * two points and the percentage. Each entry converts its JSON value and passes it to one setter.
 */
#include "engine/layout/ProgressFillBuilder.h"

#include "engine/layout/LayoutImages.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"

namespace engine {

ProgressFillBuilder::ProgressFillBuilder() {
  addPropertyOf<ProgressFill>("sprite", {ValueKind::Image, {}}, [](ProgressFill* p, const Json::Value& v) {
    // When no sprite comes back, the fill keeps the one it has, at first the empty sprite from
    // createNode().
    if (Sprite* s = LayoutImages::sprite(LayoutValues::toImage(v))) p->setSprite(s);
  });
  addPropertyOf<ProgressFill>("type", {ValueKind::Word, {"bar", "radial"}}, [](ProgressFill* p, const Json::Value& v) {
    // Any word other than bar means radial, so a third type needs its own branch.
    p->setType(v.asString() == "bar" ? ProgressType::Bar : ProgressType::Radial);
  });
  addPropertyOf<ProgressFill>("midpoint", {ValueKind::Pair, {}},
                              [](ProgressFill* p, const Json::Value& v) { p->setMidpoint(LayoutValues::toPoint(v)); });
  addPropertyOf<ProgressFill>("barChangeRate", {ValueKind::Pair, {}}, [](ProgressFill* p, const Json::Value& v) {
    p->setBarChangeRate(LayoutValues::toPoint(v));
  });
  addPropertyOf<ProgressFill>("percentage", {ValueKind::Number, {}}, [](ProgressFill* p, const Json::Value& v) {
    p->setPercentage(LayoutValues::toFloat(v));
  });
}

// An empty sprite until the file gives one.
Node* ProgressFillBuilder::createNode() { return ProgressFill::create(Sprite::create()); }

}  // namespace engine
