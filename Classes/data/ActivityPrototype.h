#pragma once

#include <map>
#include <optional>
#include <string>

#include <json/forwards.h>

// A row of the zone's "r_activity_" file: the activity and reward windows of a time-limited activity,
// as date texts "%Y-%m-%d-%H:%M:%S".
class ActivityPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<ActivityPrototype> createByJson(const Json::Value& json);
  int getId() const { return id; }

  int id = 0;
  // "activityBeginTime", "activityEndTime", "rewardBeginTime", "rewardEndTime"; empty when missing.
  std::map<std::string, std::string> times;
};
