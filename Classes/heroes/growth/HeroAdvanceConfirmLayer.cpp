/*
 * Shows the two materials and the rarity to be reached, then leaves the decision to a callable
 * supplied by the opener. The dialog is loaded from its layout, which binds the members, and is
 * filled through the setters afterwards. Closing removes it here, whereas confirming only runs the
 * callable, which must remove the dialog itself.
 */
#include "heroes/growth/HeroAdvanceConfirmLayer.h"

#include "base/LoadCCB.h"

HeroAdvanceConfirmLayer* HeroAdvanceConfirmLayer::create() {
  return engine::makeAutoreleased<HeroAdvanceConfirmLayer>();
}

HeroAdvanceConfirmLayer::HeroAdvanceConfirmLayer() {
  for (int k = 0; k < 2; ++k) {
    // Layout names count from 1 and the arrays from 0, so _cardImages1 lands in _cardImages[0].
    _ownMembers.add("_cardImages" + std::to_string(k + 1), &_cardImages[k]);
    _ownMembers.add("_heroRaritys" + std::to_string(k + 1), &_heroRaritys[k]);
  }
  _ownMembers.add("_topRarity", &_topRarity);
}

HeroAdvanceConfirmLayer* HeroAdvanceConfirmLayer::make() {
  return dynamic_cast<HeroAdvanceConfirmLayer*>(
      loadCCB(kLayout, kClassName, HeroAdvanceConfirmBuilderLoader::loader()));
}

void HeroAdvanceConfirmLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  ConfirmDialog::onLayoutLoaded(node, builder);
  // The pictures stay hidden until setMaterialTexture is called for their slot.
  for (engine::Sprite* image : _cardImages)
    if (image) image->setVisible(false);
}

void HeroAdvanceConfirmLayer::setMaterialTexture(int slot, engine::Texture* texture) {
  if (slot < 0 || slot > 1 || !_cardImages[slot]) return;
  // A null texture keeps the picture the sprite already has, but the slot is still shown.
  if (texture) _cardImages[slot]->setTexture(texture);
  _cardImages[slot]->setVisible(true);
}

void HeroAdvanceConfirmLayer::setMaterialRarity(int slot, int rarity) {
  if (slot < 0 || slot > 1 || !_heroRaritys[slot]) return;
  _heroRaritys[slot]->setRatity(static_cast<ERarity::Enum>(rarity));
  _heroRaritys[slot]->setVisible(true);
}

void HeroAdvanceConfirmLayer::setRarity(int rarity) {
  if (_topRarity) _topRarity->setRatity(static_cast<ERarity::Enum>(rarity));
}

void HeroAdvanceConfirmLayer::closeClicked(engine::Node*) {
  // Removal can drop the last reference, so this one keeps the object alive until the method
  // returns.
  engine::Retained<HeroAdvanceConfirmLayer> keep(this);
  onComplete();
  removeFromParent(true);
}

void HeroAdvanceConfirmLayer::confirmClicked(engine::Node*) {
  if (_confirm) _confirm(this);
}

bool HeroAdvanceConfirmLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target != static_cast<engine::RefCounted*>(this)) return false;
  // Names not registered by this class fall through to the base dialog's own members.
  return _ownMembers.bind(name, node) || ConfirmDialog::bindMember(target, name, node);
}

engine::ActionBinder::TapHandler HeroAdvanceConfirmLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler HeroAdvanceConfirmLayer::bindButton(engine::RefCounted*, const std::string&) {
  return {};
}
