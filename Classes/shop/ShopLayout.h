#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListCell.h"

// What the shop's screens and cells share in handling their layouts.
namespace shop_layout {

// The tag of the item a list cell holds.
constexpr int kCellItemTag = 1;

// Nothing for a missing node.
void show(engine::Node* node, bool on);
// The node's parent; nothing for a missing node or parent.
void showParent(engine::Node* node, bool on);
// Of the children, only the one tagged `tag` is visible.
void showOnlyChild(engine::Node* parent, int tag);
// A button handler that runs a tap handler; empty for an empty one (a selector a layout may give either kind).
engine::ActionBinder::ButtonHandler buttonOf(engine::ActionBinder::TapHandler tap);

// The content size of one freshly made cell, measured once for the life of the process.
template <class Cell, class Make>
engine::Size measuredOnce(Make make) {
  static const engine::Size size = [&make] {
    engine::Retained<engine::Node> sample(make());
    return sample ? sample->contentSize() : engine::Size::Zero;
  }();
  return size;
}

// The cell's item (tagged kCellItemTag), made when it holds none; null when none can be made.
template <class Item, class Make>
Item* itemInCell(engine::ListCell* cell, Make make) {
  if (auto* item = dynamic_cast<Item*>(cell->childByTag(kCellItemTag))) return item;
  cell->removeAllChildren(true);
  Item* item = make();
  if (!item) return nullptr;
  item->setTag(kCellItemTag);
  cell->addChild(item);
  return item;
}

}  // namespace shop_layout
