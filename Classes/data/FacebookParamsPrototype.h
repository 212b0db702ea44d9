#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "fb_prize.json": a prize for social invites.
class FacebookParamsPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<FacebookParamsPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return prize_id; }

  int prize_id = 0;
  int item_id = 0;
  int need = 0;
  std::string name;
  std::string description;
};
