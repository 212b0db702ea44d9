/*
 * Loads one team ranking row from its layout and writes a player's data into it. The constructor
 * registers a pointer slot for each layout name, bindMember fills those slots as the layout is
 * read, and fillCell writes to the nodes that were found. Filling therefore comes after loading,
 * and a node missing from the layout is skipped.
 */
#include "modes/boss/CombatRankTeamCell.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/HeroSkinPrototype.h"
#include "modes/boss/RankRows.h"

CombatRankTeamCell* CombatRankTeamCell::make() {
  return dynamic_cast<CombatRankTeamCell*>(loadCCB(kLayout, "CombatRankTeamCell", CombatRankTeamCellLoader::loader()));
}

CombatRankTeamCell* CombatRankTeamCell::create() { return engine::makeAutoreleased<CombatRankTeamCell>(); }

CombatRankTeamCell::CombatRankTeamCell() {
  _members.add("_roleNameLabel", &_roleNameLabel);
  _members.add("_roleLvLabel", &_roleLvLabel);
  _members.add("_combatPowerLabel", &_combatPowerLabel);
  _members.add("_rankLabel", &_rankLabel);
  _members.add("_rankIcon", &_rankIcon);
  // Layout names count from 1 and the arrays from 0: _icon1 goes to _icons[0] and _icon5 to
  // _icons[4].
  for (std::size_t i = 0; i < _icons.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    _members.add("_icon" + n, &_icons[i]);
    _members.add("_rarityFrame" + n, &_rarityFrames[i]);
    _members.add("_heroLvs" + n, &_heroLvs[i]);
    _members.add("_heroLvNodes" + n, &_heroLvNodes[i]);
  }
}

void CombatRankTeamCell::fillCell(const CombatRankTeamInfo& row, bool own) {
  if (_roleNameLabel) setLabelText(_roleNameLabel, row.roleName);
  if (_roleLvLabel) setLabelText(_roleLvLabel, std::to_string(row.roleLevel));
  if (_combatPowerLabel) setLabelText(_combatPowerLabel, std::to_string(row.fightValue));
  rank_rows::showRank(_rankIcon, _rankLabel, row.rank, own);
  // All five places are visited so that a refilled cell also hides leftovers: with three heroes,
  // indexes 0 to 2 show and 3 and 4 are hidden.
  for (std::size_t i = 0; i < _icons.size(); ++i) {
    const bool shown = i < row.heroes.size();
    for (engine::Node* n :
         {static_cast<engine::Node*>(_icons[i]), static_cast<engine::Node*>(_rarityFrames[i]), _heroLvNodes[i]})
      if (n) n->setVisible(shown);
    // Past this point i is below heroes.size(), which the indexing below needs.
    if (!shown) continue;
    const CombatRankTeamInfo::Hero& hero = row.heroes[i];
    if (const HeroSkinPrototype* skin = DBTableBase<HeroSkinPrototype, int>::findByID(hero.skinId))
      if (engine::Texture* texture = skin->getIconTexture())
        if (_icons[i]) _icons[i]->setTexture(texture);
    if (_rarityFrames[i]) _rarityFrames[i]->setRatity(static_cast<ERarity::Enum>(hero.rarity));
    if (_heroLvs[i]) setLabelText(_heroLvs[i], std::to_string(hero.level));
  }
}

bool CombatRankTeamCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
