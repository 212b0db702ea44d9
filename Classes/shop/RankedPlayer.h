#pragma once

#include <string>

#include <json/forwards.h>

// One row of a competition ranking, as the server sends it.
class RankedPlayer {
 public:
  // Members missing or of the wrong type read as 0 or empty.
  static RankedPlayer fromJson(const Json::Value& json);
  // "modify_time" as local "%m-%d %H:%M".
  std::string modifyTimeText() const;

  int arenaRank = 0;
  int level = 0;
  int roleId = 0;
  std::string roleName;
  int status = 0;
  int serverId = 0;
  int win = 0;
  int repeatCount = 0;
  long long modifyTime = 0;  // seconds
};
