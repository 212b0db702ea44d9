/*
 * Turns one JSON row into an id and four date texts under descriptive keys. The file's suffix 1
 * marks the activity window and 2 the reward window; the texts are stored unparsed.
 */
#include "data/ActivityPrototype.h"

#include <json/value.h>

#include "data/ReadJsonValue.h"

std::optional<ActivityPrototype> ActivityPrototype::createByJson(const Json::Value& json) {
  if (!isRowObject("ActivityPrototype", json)) return std::nullopt;
  ActivityPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.times["activityBeginTime"] = readJsonValue("begintime1", json, std::string());
  p.times["activityEndTime"] = readJsonValue("endtime1", json, std::string());
  p.times["rewardBeginTime"] = readJsonValue("begintime2", json, std::string());
  p.times["rewardEndTime"] = readJsonValue("endtime2", json, std::string());
  return p;
}
