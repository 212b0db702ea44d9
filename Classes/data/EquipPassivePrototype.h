#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "equipunactive.json": the passive effect of an equipment piece.
class EquipPassivePrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<EquipPassivePrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int type = 0;
  std::string field;  // the attribute it affects
  float basepar = 0;
  float lvpar = 0;
};
