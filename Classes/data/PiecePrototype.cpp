/*
 * Builds a recipe piece from a JSON row that must carry an icon name, and borrows its rarity from
 * the equipment table.
 */
#include "data/PiecePrototype.h"

#include <rapidjson/document.h>

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"

std::optional<PiecePrototype> PiecePrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("PiecePrototype", json)) return std::nullopt;
  PiecePrototype p;
  p._id = readJsonValue("iD", json, 0);
  if (!readRowTexts("PiecePrototype", p._id, json, {{"iconName", &p.iconName}})) return std::nullopt;
  p.type = readJsonValue("type", json, 0);
  p.equipid = readJsonValue("equipid", json, 0);
  return p;
}

std::string PiecePrototype::getLocalizedName() const { return localizedString("itemname" + std::to_string(_id)); }

ERarity::Enum PiecePrototype::getRarity() const {
  // Looked up on each call instead of at load time, so a piece does not depend on the equipment
  // being loaded first and follows a reload of that table.
  const EquipPrototype* equip = DBTableBase<EquipPrototype, int>::findByID(equipid);
  return equip ? equip->getRarity() : ERarity::None;
}

std::string PiecePrototype::getIconFileName() const { return iconName + ".png"; }
