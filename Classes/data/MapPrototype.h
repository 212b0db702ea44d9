#pragma once

#include <optional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

// A row of "pve.json": a campaign map.
class MapPrototype {
 public:
  // Null (logged) when the row is not an object or lacks "levelname" or "levelDescribe".
  static std::optional<MapPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  std::string getLocalizedName() const;
  std::string getLocalizedDesc() const;

  int id = 0;
  int type = 0;  // 1: a map of a campaign region
  int regionID = 0;
  std::string levelname;      // name key
  std::string levelDescribe;  // description key
  int pre_level = 0;          // map to pass first
  int prelv2 = 0;
  int consume = 0;
  int dailyRule = 0;
  int dailyfinish = 0;
  int lvRule = 0;
  // Values of the members named "dropIcon...", in document order, without empty texts and "0".
  std::vector<std::string> dropIcons;
};
