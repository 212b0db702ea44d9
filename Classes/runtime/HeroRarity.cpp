/*
 * Shows at most one of the bound frame sprites. The constructor registers a numbered name for each
 * array slot, bindMember fills the slots, and setRatity picks among them.
 */
#include "runtime/HeroRarity.h"

#include <string>

HeroRarity* HeroRarity::create() { return engine::makeAutoreleased<HeroRarity>(); }

HeroRarity::HeroRarity() {
  for (int i = 0; i < kFrames; ++i) _members.add("_raritySprites" + std::to_string(i), &_raritySprites[i]);
}

void HeroRarity::setRatity(ERarity::Enum rarity) {
  for (engine::Sprite* sprite : _raritySprites)
    if (sprite) sprite->setVisible(false);
  int index = rarity < 0 ? 0 : static_cast<int>(rarity);
  if (engine::Sprite* sprite = frame(index)) sprite->setVisible(true);
}

engine::Sprite* HeroRarity::frame(int index) const {
  // Null for -1 or 6, and for a slot with no sprite bound.
  return index >= 0 && index < kFrames ? _raritySprites[static_cast<std::size_t>(index)] : nullptr;
}

bool HeroRarity::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
