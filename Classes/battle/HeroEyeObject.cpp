/*
 * Collects a portrait sprite and five rarity frames from a layout by member name, then swaps the
 * portrait's texture and shows at most one frame at a time.
 */
#include "battle/HeroEyeObject.h"

HeroEyeObject* HeroEyeObject::create() { return engine::makeAutoreleased<HeroEyeObject>(); }

HeroEyeObject::HeroEyeObject() {
  _members.add("_eyeSprite", &_eyeSprite);
  // Layout names count from 1 and slots from 0, so _rarityNodes1 fills slot 0.
  for (int i = 0; i < kRarities; ++i)
    _members.add("_rarityNodes" + std::to_string(i + 1), &_rarityNodes[static_cast<std::size_t>(i)]);
}

void HeroEyeObject::setEyeTexture(engine::Texture* texture) {
  if (_eyeSprite && texture) _eyeSprite->setTexture(texture);
}

void HeroEyeObject::setRarity(int rarity) {
  for (engine::Node* node : _rarityNodes)
    if (node) node->setVisible(false);
  if (engine::Node* node = rarityNode(rarity)) node->setVisible(true);
}

// Rarity 5 reads slot 4; 0 or 6 gives null.
engine::Node* HeroEyeObject::rarityNode(int rarity) const {
  return rarity >= 1 && rarity <= kRarities ? _rarityNodes[static_cast<std::size_t>(rarity - 1)] : nullptr;
}

bool HeroEyeObject::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
