#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "pveall.json": one point of a campaign map, keyed by calcId(map, point).
class PveAllPrototype {
 public:
  // Null (logged) when the row is not an object or lacks "sceneId".
  static std::optional<PveAllPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }
  // map * 1000 + point.
  static int calcId(int map, int point);

  int id = 0;
  int mapID = 0;
  int mappointID = 0;
  int formation = 0;    // enemy formation id
  std::string sceneId;  // the scene the point's fight uses
};
