#pragma once

#include <json/value.h>

// The conditions of one entry of "functionLockConfig.json" against the player. Tested in this order, the
// first that fails locking: "level_limit", "map_limit" (below 1: none), "vip_limit", "tutorial_limit";
// then "star_map": the region's stars must equal the highest star condition of its star rewards.
class FunctionLock {
 public:
  // An entry that is not an object sets no condition. A member of the wrong type counts as absent.
  static bool isLocked(const Json::Value& entry);
  // The highest "condition" of the region's star-reward rows; 0 without rows.
  static int highestStarCondition(int region);
};
