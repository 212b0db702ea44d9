/*
 * Decides whether a game function is still locked by testing a configuration entry against the
 * player's data. Conditions that are absent are passed over, and the first one not met ends the
 * test.
 */
#include "runtime/FunctionLock.h"

#include <algorithm>

#include "data/DBTableBase.h"
#include "data/StarRewardPrototype.h"
#include "data/User.h"
#include "runtime/RuntimeLinks.h"

namespace {

bool intMember(const Json::Value& entry, const char* key, int& out) {
  const Json::Value& v = entry[key];
  // On failure out keeps its old value; callers test the result first.
  if (!v.isInt()) return false;
  out = v.asInt();
  return true;
}

bool hasDoneTutorial(const std::string& name) {
  RuntimeLinks& links = RuntimeLinks::shared();
  // With no tutorial hook set, no tutorial counts as done, so a tutorial condition locks.
  return links.hasDoneTutorial && links.hasDoneTutorial(name);
}

}  // namespace

int FunctionLock::highestStarCondition(int region) {
  int highest = 0;
  for (auto it = DBTableBase<StarRewardPrototype, int>::begin(); it != DBTableBase<StarRewardPrototype, int>::end();
       ++it)
    if (it->second.regionid == region) highest = std::max(highest, it->second.condition);
  return highest;
}

bool FunctionLock::isLocked(const Json::Value& entry) {
  if (!entry.isObject()) return false;
  const User& user = *User::Self();
  int value = 0;
  if (intMember(entry, "level_limit", value) && user.level < value) return true;
  if (intMember(entry, "map_limit", value) && value >= 1 && !user.hasAccessToMap(value)) return true;
  if (intMember(entry, "vip_limit", value) && user.vipLevel < value) return true;
  const Json::Value& tutorial = entry["tutorial_limit"];
  if (tutorial.isString() && !hasDoneTutorial(tutorial.asString())) return true;
  int region = 0;
  if (!intMember(entry, "star_map", region)) return false;
  // With star conditions 10, 20 and 30 the highest is 30: 29 stars lock, 30 open.
  return user.getLevelStarsForRegion(region) != highestStarCondition(region);
}
