#pragma once

#include <optional>
#include <string>

#include <json/forwards.h>

// A row of the zone's "r_bossbase_" file: the world boss's schedule.
class BossBasePrototype {
 public:
  // Null (logged) when the row is not an object or lacks "begintime", "endtime" or "begindate".
  static std::optional<BossBasePrototype> createByJson(const Json::Value& json);
  int getId() const { return id; }

  // "begindate" read as local time with daylight saving off, in seconds since 1970; -1 (logged) when the
  // text is not such a date.
  long grandOpenTimestamp() const;

  int id = 0;
  int minrolelv = 0;
  int cycle = 0;
  std::string begintime;  // time of day "h:m:s"
  std::string endtime;    // time of day "h:m:s"
  std::string begindate;  // "%Y-%m-%d-%H:%M:%S"
};
