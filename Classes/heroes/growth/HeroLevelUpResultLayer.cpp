/*
 * Compares a hero before and after growth, side by side. setCard picks one of two looks: equal
 * rarities show the two levels, different rarities show the two rarities instead. It hides the
 * unused look but does not show it again, so each dialog is meant to be filled once after layer()
 * has loaded it.
 */
#include "heroes/growth/HeroLevelUpResultLayer.h"

#include "base/LoadCCB.h"
#include "data/Card.h"
#include "heroes/HeroValueLabels.h"

using hero_values::write;

namespace {

void setShown(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

}  // namespace

HeroLevelUpResultLayer* HeroLevelUpResultLayer::create() { return engine::makeAutoreleased<HeroLevelUpResultLayer>(); }

HeroLevelUpResultLayer::HeroLevelUpResultLayer() {
  _ownMembers.add("_rarity1", &_rarity1);
  _ownMembers.add("_rarity2", &_rarity2);
  _ownMembers.add("_heroTitle", &_heroTitle);
  _ownMembers.add("_heroName", &_heroName);
  _ownMembers.add("_heroLv1", &_heroLv1);
  _ownMembers.add("_heroLv2", &_heroLv2);
  _ownMembers.add("_heroLvTitle1", &_heroLvTitle1);
  _ownMembers.add("_heroLvTitle2", &_heroLvTitle2);
  // Builds names such as "_ba_" + value name + "1" or "2"; side 0 (suffix 1) is before and side 1
  // (suffix 2) is after.
  for (int v = 0; v < 6; ++v)
    for (int side = 0; side < 2; ++side)
      _ownMembers.add(std::string("_ba_") + hero_values::kNames[v] + std::to_string(side + 1), &_values[v][side]);
}

HeroLevelUpResultLayer* HeroLevelUpResultLayer::layer() {
  return dynamic_cast<HeroLevelUpResultLayer*>(loadCCB(kLayout));
}

void HeroLevelUpResultLayer::setCard(const Card& before, const Card& after) {
  // Rarity decides the look even if the level changed too: a hero whose rarity rises from 2 to 3
  // shows rarities and no levels.
  const bool sameRarity = before.rarity == after.rarity;
  if (sameRarity) {
    setShown(_rarity1, false);
    setShown(_rarity2, false);
    write(_heroLv1, std::to_string(before.level));
    write(_heroLv2, std::to_string(after.level));
  } else {
    if (_rarity1) _rarity1->setRatity(static_cast<ERarity::Enum>(before.rarity));
    if (_rarity2) _rarity2->setRatity(static_cast<ERarity::Enum>(after.rarity));
    for (engine::Node* n : {_heroLvTitle1, _heroLvTitle2, _heroLv1, _heroLv2}) setShown(n, false);
  }
  // Title and name are taken from the earlier card only.
  write(_heroTitle, before.getTitleName());
  write(_heroName, before.getName());
  // kNames and kMembers are read with the same index, so their order must agree or values land
  // under the wrong labels.
  for (int v = 0; v < 6; ++v) {
    write(_values[v][0], std::to_string(before.*hero_values::kMembers[v]));
    write(_values[v][1], std::to_string(after.*hero_values::kMembers[v]));
  }
}

// Names not registered here belong to ConfirmDialog, which gets its turn second.
bool HeroLevelUpResultLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target != static_cast<engine::RefCounted*>(this)) return false;
  return _ownMembers.bind(name, node) || ConfirmDialog::bindMember(target, name, node);
}
