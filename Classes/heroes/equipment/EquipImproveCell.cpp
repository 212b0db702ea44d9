/*
 * Fills one grid cell from an owned piece. The piece is copied, its static row supplies icon, name
 * and rarity, and the piece itself supplies gold, level and wearer. replaceUI may run again on the
 * same cell with another piece, so it sets the wearer's visibility both ways.
 */
#include "heroes/equipment/EquipImproveCell.h"

#include "base/LoadCCB.h"
#include "data/Card.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "heroes/equipment/EquipMainScene.h"

EquipImproveCell* EquipImproveCell::create() { return engine::makeAutoreleased<EquipImproveCell>(); }

EquipImproveCell::EquipImproveCell() {
  _members.add("_icon", &_icon);
  _members.add("_equipRarity", &_equipRarity);
  _members.add("_card", &_card);
  _members.add("_cardRarity", &_cardRarity);
  _members.add("_name", &_name);
  _members.add("_gold", &_gold);
  _members.add("_level", &_level);
  _members.add("_effectPlaceHolder", &_effectPlaceHolder);
}

EquipImproveCell* EquipImproveCell::make() {
  return dynamic_cast<EquipImproveCell*>(loadCCB(kLayout, "EquipImproveCell", EquipImproveCellBuilderLoader::loader()));
}

void EquipImproveCell::replaceUI(const Equip& piece, EquipMainScene* screen) {
  _screen = screen;
  _piece = piece;
  const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(piece.equipId);
  // The cell keeps what it showed before, although piece() already returns the new piece.
  if (!row) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "EquipImproveCell: no equipment row %d", piece.equipId);
    if (_screen) _screen->error("Cannot find equip " + std::to_string(piece.equipId) + " in EquipTable");
    return;
  }
  if (_icon) _icon->setTexture(row->getIconTexture());
  setLabelText(_name, row->getLocalizedName());
  if (_equipRarity) _equipRarity->setRatity(row->getRarity());
  setLabelText(_gold, std::to_string(piece.enhancedEquipmentGold));
  setLabelText(_level, std::to_string(piece.equipLevel));
  bool worn = piece.cardId != 0;
  // Switched in both cases, so a cell filled again with an unworn piece does not keep the previous
  // wearer's face.
  if (_card) _card->setVisible(worn);
  if (_cardRarity) _cardRarity->setVisible(worn);
  if (!worn) return;
  const Card& wearer = User::Self()->getCardByUID(piece.cardId);
  if (_card) {
    // A wearer without an icon leaves the sprite's current texture in place.
    if (engine::Texture* icon = wearer.getSmallIconTexture()) _card->setTexture(icon);
  }
  if (_cardRarity) _cardRarity->setRatity(static_cast<ERarity::Enum>(wearer.rarity));
}

void EquipImproveCell::iconClicked(engine::Node*) {}

bool EquipImproveCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// Every action name gets an empty handler, so the layout cannot reach iconClicked.
engine::ActionBinder::TapHandler EquipImproveCell::bindTap(engine::RefCounted*, const std::string&) { return {}; }
