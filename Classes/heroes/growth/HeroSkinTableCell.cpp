/*
 * Shows the state of one skin by switching parts of its layout on and off. The constructor
 * registers the fields by layout name, make() reads the layout, and bindMember fills the fields
 * meanwhile, so the setters have an effect only on a cell from make(). A part the layout lacks
 * stays null and is skipped.
 */
#include "heroes/growth/HeroSkinTableCell.h"

#include "base/LoadCCB.h"

HeroSkinTableCell* HeroSkinTableCell::create() { return engine::makeAutoreleased<HeroSkinTableCell>(); }

HeroSkinTableCell::HeroSkinTableCell() {
  _members.add("_iconImage", &_iconImage);
  _members.add("_selectFlag", &_selectFlag);
  _members.add("_controlButton", &_controlButton);
  _members.add("_lackLabel", &_lackLabel);
  _members.add("_unselectedMask", &_unselectedMask);
  _members.add("_iconSize", &_iconSize);
}

HeroSkinTableCell* HeroSkinTableCell::make() { return dynamic_cast<HeroSkinTableCell*>(loadCCB(kLayout)); }

void HeroSkinTableCell::setIcon(engine::Texture* texture) {
  if (_iconImage && texture) _iconImage->setTexture(texture);
}

void HeroSkinTableCell::setSelected(bool selected) {
  if (_unselectedMask) _unselectedMask->setVisible(!selected);
}

void HeroSkinTableCell::setInUse(bool inUse) {
  if (_selectFlag) _selectFlag->setVisible(inUse);
}

// The label marks a missing skin, so it is visible when has is false.
void HeroSkinTableCell::setHasSkin(bool has) {
  if (_lackLabel) _lackLabel->setVisible(!has);
}

void HeroSkinTableCell::setHighlighted(bool on) {
  if (_controlButton) _controlButton->setHighlighted(on);
}

bool HeroSkinTableCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
