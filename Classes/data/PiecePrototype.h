#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

#include "data/GenericItem.h"

// A row of "formula.json": a recipe piece (3xxxxx) of an equipment piece.
class PiecePrototype final : public GenericItem {
 public:
  // Null (logged) when the row is not an object or lacks "iconName".
  static std::optional<PiecePrototype> createByJson(const rapidjson::Value& json);

  std::string getLocalizedName() const override;
  std::string getLocalizedDesc() const override { return std::string(); }
  // The rarity of the equipment it belongs to; none without that row.
  ERarity::Enum getRarity() const override;
  std::string getIconFileName() const override;
  int getItemId() const override { return _id; }

  std::string iconName;
  int type = 0;
  int equipid = 0;
};
