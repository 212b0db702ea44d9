/*
 * Shows what a level-up would use and add, and passes the player's consent to a stored callable.
 * Loading binds the nodes and onLayoutLoaded hides all slots and the warning, so the opener fills
 * in only what applies before showing the dialog. Confirming does not close the dialog here; that
 * is left to the callable, while the close action removes it directly.
 */
#include "heroes/growth/HeroLevelUpConfirmLayer.h"

#include "base/LoadCCB.h"
#include "heroes/HeroRowList.h"

HeroLevelUpConfirmLayer* HeroLevelUpConfirmLayer::create() {
  return engine::makeAutoreleased<HeroLevelUpConfirmLayer>();
}

HeroLevelUpConfirmLayer::HeroLevelUpConfirmLayer() {
  _ownMembers.add("_addExpLabel", &_addExpLabel);
  _ownMembers.add("_warningLabel", &_warningLabel);
  // Layout names count from 1 and slots from 0: "_expCardImages1" is slot 0 and "_expCardImages12"
  // is slot 11.
  for (int k = 0; k < kSlots; ++k) {
    _ownMembers.add("_expCardImages" + std::to_string(k + 1), &_expCardImages[k]);
    _ownMembers.add("_expCardRaritys" + std::to_string(k + 1), &_expCardRaritys[k]);
  }
}

HeroLevelUpConfirmLayer* HeroLevelUpConfirmLayer::make() {
  return dynamic_cast<HeroLevelUpConfirmLayer*>(
      loadCCB(kLayout, kClassName, HeroLevelUpConfirmBuilderLoader::loader()));
}

// The base class goes first, then everything optional is hidden, so slots without a food stay
// empty on screen.
void HeroLevelUpConfirmLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  ConfirmDialog::onLayoutLoaded(node, builder);
  for (int k = 0; k < kSlots; ++k) {
    if (_expCardImages[k]) _expCardImages[k]->setVisible(false);
    if (_expCardRaritys[k]) _expCardRaritys[k]->setVisible(false);
  }
  if (_warningLabel) _warningLabel->setVisible(false);
  setAddExp(0);
}

void HeroLevelUpConfirmLayer::setAddExp(int exp) {
  if (_addExpLabel) setLabelText(_addExpLabel, std::to_string(exp));
}

// An index outside 0 to 11 or an unbound slot is ignored. A null texture keeps the layout's
// picture, but the slot is still shown.
void HeroLevelUpConfirmLayer::setCardIcon(int slot, engine::Texture* texture) {
  if (slot < 0 || slot >= kSlots || !_expCardImages[slot]) return;
  if (texture) _expCardImages[slot]->setTexture(texture);
  _expCardImages[slot]->setVisible(true);
}

void HeroLevelUpConfirmLayer::setCardRarity(int slot, int rarity) {
  if (slot < 0 || slot >= kSlots || !_expCardRaritys[slot]) return;
  _expCardRaritys[slot]->setRatity(static_cast<ERarity::Enum>(rarity));
  _expCardRaritys[slot]->setVisible(true);
}

void HeroLevelUpConfirmLayer::showWarningTips() {
  if (_warningLabel) _warningLabel->setVisible(true);
}

void HeroLevelUpConfirmLayer::closeClicked(engine::Node*) {
  // Removal from the parent may drop the last reference, so this one keeps the object alive until
  // the method returns.
  engine::Retained<HeroLevelUpConfirmLayer> keep(this);
  onComplete();
  removeFromParent(true);
}

// Without a callable the tap does nothing and the dialog stays open.
void HeroLevelUpConfirmLayer::levelUpClicked(engine::Node*) {
  if (_confirm) _confirm(this);
}

bool HeroLevelUpConfirmLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target != static_cast<engine::RefCounted*>(this)) return false;
  return _ownMembers.bind(name, node) || ConfirmDialog::bindMember(target, name, node);
}

// Replaces the base dialog's tap names: only these two are answered, and other names get an empty
// handler.
engine::ActionBinder::TapHandler HeroLevelUpConfirmLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "levelUpClicked") return [this](engine::Node* sender) { levelUpClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler HeroLevelUpConfirmLayer::bindButton(engine::RefCounted*, const std::string&) {
  return {};
}
