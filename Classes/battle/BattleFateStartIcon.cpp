/*
 * Shows a hero's picture and rarity by looking up table rows and passing their values to two nodes
 * bound from the layout. The members must be bound before setCard() is called, since it skips
 * those still null.
 */
#include "battle/BattleFateStartIcon.h"

#include "data/DBTableBase.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"

BattleFateStartIcon* BattleFateStartIcon::create() { return engine::makeAutoreleased<BattleFateStartIcon>(); }

BattleFateStartIcon::BattleFateStartIcon() {
  // The table keeps the addresses of these fields, so it must not outlive this object.
  _members.add("_rarity", &_rarity);
  _members.add("_heroIcon", &_heroIcon);
}

void BattleFateStartIcon::setCard(int heroId, int skinId) {
  const HeroPrototype* hero = DBTableBase<HeroPrototype, int>::findByID(heroId);
  const GenericItem* look = hero;
  // Replaces the hero even when no row is found, so an unknown skin leaves the layout's picture,
  // not the hero's, while the rarity is still set.
  if (skinId != 0) look = DBTableBase<HeroSkinPrototype, int>::findByID(skinId);
  engine::Texture* texture = look ? look->getIconTexture() : nullptr;
  if (_heroIcon && texture) _heroIcon->setTexture(texture);
  if (_rarity && hero) _rarity->setRatity(static_cast<ERarity::Enum>(hero->rarity));
}

bool BattleFateStartIcon::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Names meant for another target are refused before the table is searched, so an equal name
  // there cannot overwrite a member here.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
