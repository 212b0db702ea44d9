/*
 * Shows one card as a cell of the picker. Loading the layout passes nodes to bindMember, which
 * fills the pointers registered in the constructor; the setters then write icon, rarity and level
 * or switch the marks. Each setter skips a part that is still null, so a cell built by create()
 * alone displays nothing.
 */
#include "heroes/formation/HeroPickupCell.h"

#include <string>

#include "base/LoadCCB.h"

HeroPickupCell* HeroPickupCell::create() { return engine::makeAutoreleased<HeroPickupCell>(); }

HeroPickupCell::HeroPickupCell() {
  // The keys must match the names in the layout exactly, odd spellings included, or the pointer
  // stays null.
  _members.add("_iconSprite", &_iconSprite);
  _members.add("_rarity", &_rarity);
  _members.add("_levelLabel", &_levelLabel);
  _members.add("_current", &_current);
  _members.add("_mainFormationUsing", &_mainFormationUsing);
  _members.add("_auxiliartyFormationUsing", &_auxiliartyFormationUsing);
}

HeroPickupCell* HeroPickupCell::make() { return dynamic_cast<HeroPickupCell*>(loadCCB(kLayout)); }

HeroPickupCell* HeroPickupCell::make(const Card& card) {
  HeroPickupCell* cell = make();
  if (cell) cell->setCard(card);
  return cell;
}

void HeroPickupCell::setCard(const Card& card) {
  if (_iconSprite) {
    if (engine::Texture* texture = card.getSmallIconTexture()) _iconSprite->setTexture(texture);
  }
  if (_rarity) _rarity->setRatity(static_cast<ERarity::Enum>(card.rarity));
  if (_levelLabel) setLabelText(_levelLabel, std::to_string(card.level));
}

void HeroPickupCell::setMainFormation(bool on) {
  if (_mainFormationUsing) _mainFormationUsing->setVisible(on);
}

void HeroPickupCell::setAuxFormation(bool on) {
  if (_auxiliartyFormationUsing) _auxiliartyFormationUsing->setVisible(on);
}

void HeroPickupCell::setCurrent(bool on) {
  if (_current) _current->setVisible(on);
}

bool HeroPickupCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The target check comes first, so a name meant for another object never touches these pointers.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
