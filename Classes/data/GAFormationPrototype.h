#pragma once

#include <optional>

#include <rapidjson/fwd.h>

// A row of "towerformation.json": an enemy team of the tower.
class GAFormationPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<GAFormationPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int formation = 0;  // enemy formation id
  int cardnum = 0;    // own heroes that may fight it
  int team = 0;
};
