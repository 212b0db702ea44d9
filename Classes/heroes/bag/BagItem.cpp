/*
 * Builds one row of the bag from an item stack and its prototype, and forwards taps to the bag
 * scene. All drawing happens in make; there is no refill step, so a changed stack needs a new row.
 * The scene decides what using or selling does.
 */
#include "heroes/bag/BagItem.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "heroes/HeroRowList.h"
#include "heroes/HeroValueLabels.h"
#include "heroes/bag/BagScene.h"

BagItem* BagItem::create() { return engine::makeAutoreleased<BagItem>(); }

BagItem::BagItem() {
  _members.add("_useMenuItem", &_useMenuItem);
  _members.add("_sellMenuItem", &_sellMenuItem);
  _members.add("_useLabel", &_useLabel);
  _members.add("_sellLabel", &_sellLabel);
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_num", &_num);
  _members.add("_icon", &_icon);
}

BagItem* BagItem::make(const Item& item, BagScene* scene) {
  // The prototype is looked up before the layout is loaded, so an unknown item costs no layout
  // work.
  const ItemPrototype* row = DBTableBase<ItemPrototype, int>::findByID(item.itemId);
  if (!row) return nullptr;
  auto* cell = dynamic_cast<BagItem*>(loadCCB(kLayout, "BagItem", BagItemBuilderLoader::loader()));
  if (!cell) return nullptr;
  cell->_scene = scene;
  cell->_item = item;
  // A useType of 0 disables the use button, and a price of 0 disables the sell button.
  if (cell->_useMenuItem) cell->_useMenuItem->setEnabled(row->useType != 0);
  if (cell->_sellMenuItem) cell->_sellMenuItem->setEnabled(row->price != 0);
  hero_values::write(cell->_name, row->getLocalizedName());
  hero_values::write(cell->_desc, row->getLocalizedDesc());
  hero_values::write(cell->_num, std::to_string(item.itemNum));
  if (cell->_icon) {
    // Without an icon texture the picture from the layout stays.
    if (engine::Texture* icon = row->getIconTexture()) cell->_icon->setTexture(icon);
  }
  return cell;
}

void BagItem::useClicked(engine::Node*) {
  // A row created without make has no scene, and its taps are ignored.
  if (_scene) _scene->useItem(_item);
}

void BagItem::sellClicked(engine::Node*) {
  if (_scene) _scene->sellClicked(_item);
}

bool BagItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler BagItem::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are matched only for this row's own layout; another target gets an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "useClicked") return [this](engine::Node* sender) { useClicked(sender); };
  if (name == "sellClicked") return [this](engine::Node* sender) { sellClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler BagItem::bindButton(engine::RefCounted* target, const std::string& name) {
  // Wraps the tap handler, so both buttons work whether the layout binds them as taps or as
  // buttons.
  return HeroRowList::buttonOf(bindTap(target, name));
}
