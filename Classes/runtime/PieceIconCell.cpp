/*
 * Fills an icon cell from a piece or a recipe. Both kinds of row lead through equipmentRow to the
 * equipment they name, and the setters then write to nodes that bindMember has filled in from the
 * layout.
 */
#include "runtime/PieceIconCell.h"

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "engine/base/Log.h"

namespace {

// The last two arguments serve only the log message, telling which row holds the dangling id.
const EquipPrototype* equipmentRow(int id, const char* of, int ofId) {
  const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(id);
  if (!row)
    engine::Log::logf(engine::LogLevel::Warn, "game", "PieceIconCell: %s %d names no equipment %d", of, ofId, id);
  return row;
}

}  // namespace

PieceIconCell* PieceIconCell::create() { return engine::makeAutoreleased<PieceIconCell>(); }

// Ties each name to the address of its field; a layout name that differs would leave that field
// null.
PieceIconCell::PieceIconCell() {
  _members.add("_equipIcon", &_equipIcon);
  _members.add("_pieceIcon", &_pieceIcon);
  _members.add("_rarity", &_rarity);
}

void PieceIconCell::setEquipIcon(engine::Texture* texture) {
  if (requireNode<engine::Sprite>(_equipIcon)) _equipIcon->setTexture(texture);
}

void PieceIconCell::setPieceIcon(engine::Texture* texture) {
  if (requireNode<engine::Sprite>(_pieceIcon)) _pieceIcon->setTexture(texture);
}

void PieceIconCell::setRarity(ERarity::Enum rarity) {
  if (requireNode<HeroRarity>(_rarity)) _rarity->setRatity(rarity);
}

// The equipment is looked up before any setter runs, so a failed lookup cannot leave the cell half
// changed. The rarity is the piece's own, not the equipment's.
void PieceIconCell::setContent(const PiecePrototype* piece) {
  if (!piece) return;
  const EquipPrototype* equipment = equipmentRow(piece->equipid, "piece", piece->getId());
  if (!equipment) return;
  setEquipIcon(equipment->getIconTexture());
  setPieceIcon(piece->getIconTexture());
  setRarity(piece->getRarity());
}

void PieceIconCell::setContent(int pieceId) {
  const PiecePrototype* piece = DBTableBase<PiecePrototype, int>::findByID(pieceId);
  if (!piece) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "PieceIconCell: no piece %d", pieceId);
    return;
  }
  setContent(piece);
}

// Here the rarity comes from the equipment. A cell that showed a piece before keeps that piece's
// icon.
void PieceIconCell::setContent(const FormulaCombinePrototype* recipe) {
  if (!recipe) return;
  const EquipPrototype* equipment = equipmentRow(recipe->itemID, "recipe", recipe->getId());
  if (!equipment) return;
  setEquipIcon(equipment->getIconTexture());
  setRarity(equipment->getRarity());
}

bool PieceIconCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
