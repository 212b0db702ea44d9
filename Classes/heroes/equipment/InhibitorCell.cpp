/*
 * Shows one hero as a list cell by switching parts of a loaded layout on and off. setCard()
 * derives the whole look from a Card except the selection mark, which the list sets separately.
 * Setters skip parts the layout did not bind, so a partial layout still works.
 */
#include "heroes/equipment/InhibitorCell.h"

#include "base/LoadCCB.h"

namespace {

// A fightPos from 21 to 27 counts as the auxiliary formation and one from 1 to 6 as the main one;
// any other value, such as 0, hides both marks.
constexpr int kFirstAuxSite = 21;
constexpr int kLastAuxSite = 27;

}  // namespace

InhibitorCell* InhibitorCell::create() { return engine::makeAutoreleased<InhibitorCell>(); }

InhibitorCell::InhibitorCell() {
  _members.add("_iconSprite", &_iconSprite);
  _members.add("_inSiteFlag", &_inSiteFlag);
  _members.add("_auxiliartyFormationUsing", &_auxiliartyFormationUsing);
  _members.add("_mask", &_mask);
  _members.add("_rarity", &_rarity);
  _members.add("_selectedFlag", &_selectedFlag);
}

InhibitorCell* InhibitorCell::make() { return dynamic_cast<InhibitorCell*>(loadCCB(kLayout)); }

InhibitorCell* InhibitorCell::make(const Card& card) {
  InhibitorCell* cell = make();
  if (cell) cell->setCard(card);
  return cell;
}

void InhibitorCell::setIcon(engine::Texture* texture) {
  if (_iconSprite && texture) _iconSprite->setTexture(texture);
}

void InhibitorCell::setRarity(int rarity) {
  if (_rarity) _rarity->setRatity(static_cast<ERarity::Enum>(rarity));
}

void InhibitorCell::setIsInSite(bool on) {
  if (_inSiteFlag) _inSiteFlag->setVisible(on);
}

void InhibitorCell::setIsInAuxSite(bool on) {
  if (_auxiliartyFormationUsing) _auxiliartyFormationUsing->setVisible(on);
}

void InhibitorCell::setSelected(bool on) {
  if (_selectedFlag) _selectedFlag->setVisible(on);
}

// Highlighting has no look of its own: it drives the same flag as setSelected(), so the later call
// decides what is visible.
void InhibitorCell::setHighlighted(bool on) { setSelected(on); }

void InhibitorCell::setCard(const Card& card) {
  setIcon(card.getSmallIconTexture());
  setRarity(card.rarity);
  setIsInSite(card.fightPos >= 1 && card.fightPos <= 6);
  setIsInAuxSite(card.fightPos >= kFirstAuxSite && card.fightPos <= kLastAuxSite);
}

bool InhibitorCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
