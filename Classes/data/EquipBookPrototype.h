#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/EEquipDropWay.h"

// A row of "equipbook.json": one page of the equipment handbook and where the piece is found.
class EquipBookPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<EquipBookPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return equipid; }

  int equipid = 0;
  int type = 0;
  std::vector<std::pair<EEquipDropWay::Enum, int>> dropWays;  // ways that are not 0, in key order
};
