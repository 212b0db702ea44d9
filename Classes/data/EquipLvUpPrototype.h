#pragma once

#include <map>
#include <optional>

#include <json/forwards.h>

#include "data/ERarity.h"

// A row of "equiplvup.json": the gold an equipment level costs per rarity, green to golden.
class EquipLvUpPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<EquipLvUpPrototype> createByJson(const Json::Value& json);
  int getId() const { return id; }

  int id = 0;                          // the level
  std::map<ERarity::Enum, int> need;   // rarities 1 to 4 only
  std::map<ERarity::Enum, int> total;  // rarities 1 to 4 only
};
