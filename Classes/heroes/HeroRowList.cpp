/*
 * Builds the list that hero dialogs scroll and fills the hero part of their rows.
 */
#include "heroes/HeroRowList.h"

#include <string>

#include "base/LayoutMembers.h"

engine::CellList* HeroRowList::attach(engine::Node* holder, engine::CellSource* source) {
  if (!holder) return nullptr;
  engine::CellList* list = engine::CellList::create(source, holder->contentSize());
  if (!list) return nullptr;
  list->setDirection(engine::ScrollDirection::Vertical);
  list->setFillOrder(engine::FillOrder::TopDown);
  holder->addChild(list);
  // Loads last, once direction, fill order and parent are set.
  list->reloadData();
  return list;
}

void HeroRowList::fillHero(engine::Node* name, engine::Sprite* icon, HeroRarity* rarity, engine::Node* level,
                           const Card& hero) {
  setLabelText(name, hero.getName());
  if (icon) {
    // A hero without a small icon texture leaves the sprite's current picture in place.
    if (engine::Texture* texture = hero.getSmallIconTexture()) icon->setTexture(texture);
  }
  if (rarity) rarity->setRatity(static_cast<ERarity::Enum>(hero.rarity));
  setLabelText(level, std::to_string(hero.level));
}

engine::ActionBinder::ButtonHandler HeroRowList::buttonOf(engine::ActionBinder::TapHandler tap) {
  if (!tap) return {};
  // The button's second argument is dropped; the tap handler needs only the sender.
  return [tap](engine::Node* sender, int) { tap(sender); };
}
