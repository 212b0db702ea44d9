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
  // Reads, once each and in ascending buff id, the effect layout of every buff that has one, so that
  // later effects appear without delay.
  static void dump();

  int id = 0;
  std::string buffeffect;  // stem of the effect layout under "CCBPublish/Effect/"; empty for none
};
