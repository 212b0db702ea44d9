#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

// Another player's row as every social message carries it.
class PlayerInfo {
 public:
  // Sets each field whose key is present (of the right type); absent keys leave the field as it was.
  void loadFromJson(const Json::Value& row);
  // All eight keys.
  Json::Value converToJson() const;
  std::string converToString() const;
  void loadFromString(const std::string& text);
  // True when this row's relation date is later than the other's.
  bool isBiggerThan(const PlayerInfo& other) const { return mdate > other.mdate; }
  void setRelationShip(int status) { this->status = status; }

  std::int64_t playerId = -1;
  int status = 0;  // 3: both follow each other, 2: one-sided
  std::int64_t mdate = -1;
  std::string name;
  int level = -1;
  int vipLevel = -1;
  std::int64_t loginDate = -1;
  int fightDay = -1;
};
