/*
 * Presents the outcome of an advance from two card snapshots, one taken before and one after. The
 * layout is loaded first, since that binds the labels and pictures, and fill then writes the cards
 * into whatever was bound. The dialog works on its own copies, so later changes to the player's
 * cards do not alter it.
 */
#include "heroes/growth/HeroAdvanceResult.h"

#include "base/LoadCCB.h"
#include "heroes/HeroValueLabels.h"

using hero_values::write;

HeroAdvanceResult* HeroAdvanceResult::create() { return engine::makeAutoreleased<HeroAdvanceResult>(); }

HeroAdvanceResult::HeroAdvanceResult() {
  _ownMembers.add("_rarity1", &_rarity1);
  _ownMembers.add("_rarity2", &_rarity2);
  _ownMembers.add("_heroRarityBG", &_heroRarityBG);
  _ownMembers.add("_heroLv1", &_heroLv1);
  _ownMembers.add("_heroLv2", &_heroLv2);
  _ownMembers.add("_heroLvTitle1", &_heroLvTitle1);
  _ownMembers.add("_heroLvTitle2", &_heroLvTitle2);
  _ownMembers.add("_heroTitle", &_heroTitle);
  _ownMembers.add("_heroName", &_heroName);
  _ownMembers.add("_heroImage", &_heroImage);
  // The same v picks the name here and the card field in fill, so kNames and kMembers must keep
  // the same order.
  for (int v = 0; v < 6; ++v) _ownMembers.add(std::string("_ba_") + hero_values::kNames[v] + "2", &_values[v]);
}

HeroAdvanceResult* HeroAdvanceResult::make() {
  // The cast also yields null when the loaded root is of another class.
  return dynamic_cast<HeroAdvanceResult*>(loadCCB(kLayout, kClassName, HeroAdvanceResultBuilderLoader::loader()));
}

HeroAdvanceResult* HeroAdvanceResult::make(const Card& before, const Card& after) {
  HeroAdvanceResult* dialog = make();
  if (!dialog) return nullptr;
  dialog->_before = before;
  dialog->_after = after;
  dialog->fill();
  return dialog;
}

// Title and name come from the old card, while the background rarity, art and six values come from
// the new one.
void HeroAdvanceResult::fill() {
  if (_rarity1) _rarity1->setRatity(static_cast<ERarity::Enum>(_before.rarity));
  if (_rarity2) _rarity2->setRatity(static_cast<ERarity::Enum>(_after.rarity));
  write(_heroLv1, std::to_string(_before.level));
  write(_heroLv2, std::to_string(_after.level));
  write(_heroTitle, _before.getTitleName());
  write(_heroName, _before.getName());
  if (_heroRarityBG) _heroRarityBG->setRatity(static_cast<ERarity::Enum>(_after.rarity));
  if (_heroImage) {
    // Without art the picture from the layout stays.
    if (engine::Texture* art = _after.getBigIconTexture()) _heroImage->setTexture(art);
  }
  for (int v = 0; v < 6; ++v) write(_values[v], std::to_string(_after.*hero_values::kMembers[v]));
}

bool HeroAdvanceResult::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target != static_cast<engine::RefCounted*>(this)) return false;
  return _ownMembers.bind(name, node) || ConfirmDialog::bindMember(target, name, node);
}
