#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/GenericItem.h"

// A row of "formula_combine.json": a recipe (2xxxxx) that combines up to six pieces into equipment.
// Its name and icon are those of the item row of the same id.
class FormulaCombinePrototype final : public GenericItem {
 public:
  // Reading a row also records its pieces in _recipeDebrisToFormulaDict. Null (logged) for a non-object.
  static std::optional<FormulaCombinePrototype> createByJson(const rapidjson::Value& json);
  // The recipe that uses the piece (the one read last), or null; null for piece 0.
  static FormulaCombinePrototype* getFormulaForRecipeDebris(int pieceId);

  std::string getLocalizedName() const override;
  std::string getLocalizedDesc() const override { return std::string(); }
  // The rarity of the equipment it makes; none without that row.
  ERarity::Enum getRarity() const override;
  std::string getIconFileName() const override;
  int getItemId() const override { return itemID; }

  std::vector<int> pieces;           // the non-zero slots, in slot order
  int itemID = 0;                    // the equipment made
  std::array<int, 6> patchIDs = {};  // "patch1ID" to "patch6ID"; 0 = empty slot

  // Piece id -> recipe id, for the whole process; a later row naming a piece wins, nothing is removed.
  static std::map<int, int> _recipeDebrisToFormulaDict;
};
