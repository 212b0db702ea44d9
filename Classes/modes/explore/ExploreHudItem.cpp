/*
 * Shows one owned item as a list row. make() loads the layout with this class as its root, and
 * updateUI fills the nodes by tag path, so one row can be refilled for another item when its cell
 * is reused.
 */
#include "modes/explore/ExploreHudItem.h"

#include <string>

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "engine/ui/Sprite.h"

ExploreHudItem* ExploreHudItem::create() { return engine::makeAutoreleased<ExploreHudItem>(); }

ExploreHudItem* ExploreHudItem::make() {
  return dynamic_cast<ExploreHudItem*>(loadCCB(kLayout, "ExploreHudItem", ExploreHudItemBuilderLoader::loader()));
}

ExploreHudItem* ExploreHudItem::make(const Item& item) {
  ExploreHudItem* row = make();
  if (row) row->updateUI(item);
  return row;
}

void ExploreHudItem::updateUI(const Item& item) {
  // Stored before the table lookup: for an item without a prototype, item() returns the new item
  // while the nodes keep their former contents.
  _item = item;
  const ItemPrototype* proto = DBTableBase<ItemPrototype, int>::findByID(item.itemId);
  if (!proto) return;
  if (auto* icon = requireNode<engine::Sprite>(nodeByTagPath(this, {1, 1, 2})))
    icon->setTexture(proto->getIconTexture());
  if (engine::Node* count = nodeByTagPath(this, {1, 1, 2, 1, 1})) setLabelText(count, std::to_string(item.itemNum));
  if (engine::Node* name = nodeByTagPath(this, {1, 1, 3})) setLabelText(name, proto->getLocalizedName());
  if (engine::Node* desc = nodeByTagPath(this, {1, 1, 4})) setLabelText(desc, proto->getLocalizedDesc());
}

void ExploreHudItem::setHighlight(bool on) {
  // The colour tints the node: 150 of 255 darkens it to about 59 percent, and 255 restores its
  // full brightness.
  if (engine::Node* sprite = nodeByTagPath(this, {1, 1}))
    sprite->setColor(on ? engine::Rgb{150, 150, 150} : engine::Rgb{255, 255, 255});
}
