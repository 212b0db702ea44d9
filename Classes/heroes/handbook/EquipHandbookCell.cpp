/*
 * Shows one piece of equipment as an icon with a rarity mark and reports taps on it through a
 * delegate. createLayer reads the layout, which fills the two fields, and the setters then skip a
 * part that is null.
 */
#include "heroes/handbook/EquipHandbookCell.h"

#include "base/LoadCCB.h"

namespace {

constexpr std::uint8_t kDim = 100;
constexpr std::uint8_t kFull = 255;

}  // namespace

EquipHandbookCell* EquipHandbookCell::create() { return engine::makeAutoreleased<EquipHandbookCell>(); }

EquipHandbookCell::EquipHandbookCell() {
  _members.add("_icon", &_icon);
  _members.add("_equipRarity", &_equipRarity);
}

// Null when the layout's root is not of this type.
EquipHandbookCell* EquipHandbookCell::createLayer() {
  return dynamic_cast<EquipHandbookCell*>(loadCCB(kLayout, "EquipHandbookCell", EquipHandbookCellLoader::loader()));
}

void EquipHandbookCell::setTexture(engine::Texture* texture) {
  if (_icon && texture) _icon->setTexture(texture);
}

// An unowned piece stays visible but faint: 100 of 255 is about 39 percent opacity.
void EquipHandbookCell::setRarity(bool owned, ERarity::Enum rarity) {
  if (_icon) _icon->setOpacity(owned ? kFull : kDim);
  if (_equipRarity) _equipRarity->setRatity(rarity);
}

// Scales the icon's grandparent and not the cell itself. Without an icon or either ancestor
// nothing happens.
void EquipHandbookCell::setScale(float s) {
  engine::Node* frame = _icon && _icon->parent() ? _icon->parent()->parent() : nullptr;
  if (frame) frame->setScale(s);
}

void EquipHandbookCell::iconClicked(engine::Node*) {
  if (_clickDelegate) _clickDelegate(this);
}

bool EquipHandbookCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::ButtonHandler EquipHandbookCell::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "iconClicked") return {};
  return [this](engine::Node* sender, int) { iconClicked(sender); };
}
