#pragma once

#include <optional>
#include <vector>

#include <rapidjson/fwd.h>

// A row of "equip_combine.json": equipment pieces consumed to make another.
class EquipCombinePrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<EquipCombinePrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int goldCost = 0;
  int type = 0;
  int target = 0;              // the equipment made
  std::vector<int> needEquip;  // equipment consumed, in file order, repeats allowed
};
