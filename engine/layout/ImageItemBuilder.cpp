/*
 * Builds tap items whose look is given by one image per state, each turned into a sprite before it
 * is set. The constructor registers the properties, and `bindTap` connects the tap handler
 * separately.
 */
#include "engine/layout/ImageItemBuilder.h"

#include "engine/layout/LayoutImages.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"

namespace engine {

ImageItemBuilder::ImageItemBuilder() {
  const ValueRule image{ValueKind::Image, {}};
  addPropertyOf<ImageTapItem>("normal", image, [](ImageTapItem* item, const Json::Value& v) {
    item->setNormalImage(LayoutImages::sprite(LayoutValues::toImage(v)));
  });
  addPropertyOf<ImageTapItem>("selected", image, [](ImageTapItem* item, const Json::Value& v) {
    item->setSelectedImage(LayoutImages::sprite(LayoutValues::toImage(v)));
  });
  addPropertyOf<ImageTapItem>("disabled", image, [](ImageTapItem* item, const Json::Value& v) {
    item->setDisabledImage(LayoutImages::sprite(LayoutValues::toImage(v)));
  });
  addPropertyOf<ImageTapItem>("enabled", {ValueKind::Bool, {}},
                              [](ImageTapItem* item, const Json::Value& v) { item->setEnabled(v.asBool()); });
}

Node* ImageItemBuilder::createNode() { return ImageTapItem::create(); }

// Casts to the base TapItem, since the handler belongs to it and not to the image item. The
// handler is moved only after the cast succeeds; false means nothing was bound.
bool ImageItemBuilder::bindTap(Node* node, RefCounted* target, ActionBinder::TapHandler handler) {
  auto* item = dynamic_cast<TapItem*>(node);
  if (item) item->setHandler(target, std::move(handler));
  return item != nullptr;
}

}  // namespace engine
