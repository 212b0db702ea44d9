#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

// A row of "starreward.json": the reward for collecting stars over a region.
class StarRewardPrototype {
 public:
  // Null (logged) when the row is not an object or lacks the text "reward".
  static std::optional<StarRewardPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }
  // The first row in ascending id of the region and condition, or null.
  static StarRewardPrototype* findStarReward(int region, int condition);
  // The first row in ascending id of the region, or null.
  static StarRewardPrototype* findSingleStarReward(int region);

  int id = 0;
  int regionid = 0;
  int condition = 0;  // stars needed
  // (first, second) number of each "a,b" entry of the text "a,b|c,d", in text order.
  std::vector<std::pair<int, int>> rewards;
};
