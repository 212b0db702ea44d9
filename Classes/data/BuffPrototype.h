#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "buff.json": the effect layout shown on a hero in battle.
class BuffPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<BuffPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  std::string buffeffect;  // stem of the effect layout under "CCBPublish/Effect/"; empty for none
};
