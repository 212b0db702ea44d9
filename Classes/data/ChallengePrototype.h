#pragma once

#include <optional>

#include <rapidjson/fwd.h>

// A row of "challenge.json": the challenge settings of a stage.
class ChallengePrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<ChallengePrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return pveid; }

  int pveid = 0;
  int gold = 0;
  int exp = 0;
  int energy = 0;
  int dailyfinish = 0;
};
