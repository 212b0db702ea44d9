#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "vipTask.json": a VIP task and its reward.
class VipTaskPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<VipTaskPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int drop = 0;
  int rewardtype = 0;
  int task = 0;
  int tasktype = 0;
  int seat = 0;
  std::string taskicon;
};
