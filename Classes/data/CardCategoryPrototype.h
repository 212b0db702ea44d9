#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/ECardDropWay.h"

// A row of "handbook.json": one page of the hero handbook (a hero type) and where the hero is found.
class CardCategoryPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<CardCategoryPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return config; }

  int config = 0;  // hero type
  int type = 0;
  std::vector<std::pair<ECardDropWay::Enum, int>> dropWays;  // ways that are not 0, in key order
};
