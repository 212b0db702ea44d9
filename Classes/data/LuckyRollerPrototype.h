#pragma once

#include <optional>

#include <rapidjson/fwd.h>

// A row of "servergacha.json": a prize of the lucky roller.
class LuckyRollerPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<LuckyRollerPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int itemid = 0;
  int itemnum = 0;
};
