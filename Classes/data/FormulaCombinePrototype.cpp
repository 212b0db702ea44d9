/*
 * Reads equipment formulas and answers which formula a recipe piece belongs to. Parsing a row also
 * registers its pieces in a shared map, so piece look-ups work only after the rows have been read.
 * Display data is borrowed: name and icon from an item row, rarity from an equipment row.
 */
#include "data/FormulaCombinePrototype.h"

#include <rapidjson/document.h>

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/ItemPrototype.h"
#include "data/ReadJsonValue.h"

// Holds formula ids, not pointers, because a row still being parsed is a local object; the pointer
// is fetched from the table on look-up.
std::map<int, int> FormulaCombinePrototype::_recipeDebrisToFormulaDict;

std::optional<FormulaCombinePrototype> FormulaCombinePrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("FormulaCombinePrototype", json)) return std::nullopt;
  FormulaCombinePrototype p;
  p._id = readJsonValue("formulaID", json, 0);
  p.itemID = readJsonValue("itemID", json, 0);
  for (int slot = 0; slot < 6; ++slot) {
    // Slot 0 reads "patch1ID" and slot 5 reads "patch6ID".
    std::string key = "patch" + std::to_string(slot + 1) + "ID";
    p.patchIDs[slot] = readJsonValue(key.c_str(), json, 0);
  }
  for (int piece : p.patchIDs) {
    // Empty slots stay 0 in patchIDs but are left out of pieces and of the map.
    if (piece == 0) continue;
    p.pieces.push_back(piece);
    // A piece used by several formulas leads to the one read last.
    _recipeDebrisToFormulaDict[piece] = p._id;
  }
  return p;
}

// Null means that the piece is 0, that no formula uses it, or that its formula's row is not in the
// table.
FormulaCombinePrototype* FormulaCombinePrototype::getFormulaForRecipeDebris(int pieceId) {
  if (pieceId == 0) return nullptr;
  auto it = _recipeDebrisToFormulaDict.find(pieceId);
  return it == _recipeDebrisToFormulaDict.end() ? nullptr
                                                : DBTableBase<FormulaCombinePrototype, int>::findByID(it->second);
}

std::string FormulaCombinePrototype::getLocalizedName() const {
  // The formula's own id is also looked up as an item id, whereas getRarity goes by itemID, the
  // equipment.
  const ItemPrototype* item = DBTableBase<ItemPrototype, int>::findByID(_id);
  return item ? item->getLocalizedName() : std::string();
}

ERarity::Enum FormulaCombinePrototype::getRarity() const {
  const EquipPrototype* equip = DBTableBase<EquipPrototype, int>::findByID(itemID);
  return equip ? equip->getRarity() : ERarity::None;
}

std::string FormulaCombinePrototype::getIconFileName() const {
  const ItemPrototype* item = DBTableBase<ItemPrototype, int>::findByID(_id);
  return item ? item->getIconFileName() : std::string();
}
