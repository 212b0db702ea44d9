/*
 * Fills one row of the hero power ranking from a CombatRankHeroInfo. The layout reader binds the
 * nodes through bindMember, after which fillCell can be called again for another row; it looks up
 * skin and equipment in the data tables by id, and leaves the rank display to rank_rows.
 */
#include "modes/boss/CombatRankHeroCell.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/L10NPrototype.h"
#include "modes/boss/RankRows.h"

CombatRankHeroCell* CombatRankHeroCell::make() {
  return dynamic_cast<CombatRankHeroCell*>(loadCCB(kLayout, "CombatRankHeroCell", CombatRankHeroCellLoader::loader()));
}

CombatRankHeroCell* CombatRankHeroCell::create() { return engine::makeAutoreleased<CombatRankHeroCell>(); }

CombatRankHeroCell::CombatRankHeroCell() {
  _members.add("_roleNameLabel", &_roleNameLabel);
  _members.add("_roleLvLabel", &_roleLvLabel);
  _members.add("_cardLvLabel", &_cardLvLabel);
  _members.add("_cardNameLabel", &_cardNameLabel);
  _members.add("_cardTitleLabel", &_cardTitleLabel);
  _members.add("_combatPowerLabel", &_combatPowerLabel);
  _members.add("_rankLabel", &_rankLabel);
  _members.add("_cardIcon", &_cardIcon);
  _members.add("_cardRarity", &_cardRarity);
  _members.add("_rankIcon", &_rankIcon);
  // The layout counts from 1: index 0 is bound as _equipicon1 and index 5 as _equipicon6.
  for (std::size_t i = 0; i < _equipIcons.size(); ++i)
    _members.add("_equipicon" + std::to_string(i + 1), &_equipIcons[i]);
}

void CombatRankHeroCell::fillCell(const CombatRankHeroInfo& row, bool own) {
  if (_roleNameLabel) setLabelText(_roleNameLabel, row.roleName);
  if (_roleLvLabel) setLabelText(_roleLvLabel, std::to_string(row.roleLevel));
  // With an unknown skin id, icon, name and title keep what they showed before, while the other
  // fields are still updated.
  if (const HeroSkinPrototype* skin = DBTableBase<HeroSkinPrototype, int>::findByID(row.skinId)) {
    if (engine::Texture* texture = skin->getIconTexture())
      if (_cardIcon) _cardIcon->setTexture(texture);
    if (_cardNameLabel) setLabelText(_cardNameLabel, localizedString("cardname" + std::to_string(row.skinId)));
    if (_cardTitleLabel) setLabelText(_cardTitleLabel, localizedString("skinname" + std::to_string(row.skinId)));
  }
  if (_cardLvLabel) setLabelText(_cardLvLabel, std::to_string(row.cardLevel));
  if (_cardRarity) _cardRarity->setRatity(static_cast<ERarity::Enum>(row.cardRarity));
  if (_combatPowerLabel) setLabelText(_combatPowerLabel, std::to_string(row.fightValue));
  rank_rows::showRank(_rankIcon, _rankLabel, row.rank, own);
  for (std::size_t i = 0; i < _equipIcons.size(); ++i) {
    engine::Sprite* icon = _equipIcons[i];
    if (!icon) continue;
    // Each slot starts hidden and is shown only once its equipment is found. A row with two pieces
    // thus leaves slots 3 to 6 hidden, even if the cell showed six before.
    icon->setVisible(false);
    if (i >= row.equips.size()) continue;
    const EquipPrototype* equip = DBTableBase<EquipPrototype, int>::findByID(row.equips[i].equipId);
    if (!equip) continue;
    if (engine::Texture* texture = equip->getIconTexture()) icon->setTexture(texture);
    icon->setVisible(true);
    // Inside an icon, child 1 is the rarity frame and child 2 holds the level label; either may be
    // absent.
    if (auto* frame = dynamic_cast<HeroRarity*>(icon->childByTag(1))) frame->setRatity(equip->getRarity());
    if (engine::Node* holder = icon->childByTag(2))
      setLabelText(holder->childByTag(1), std::to_string(row.equips[i].level));
  }
}

bool CombatRankHeroCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
