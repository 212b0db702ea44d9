/*
 * Copies a daily quest row out of JSON, with 0 or empty text as the default for each field; the
 * event type is stored unsplit.
 */
#include "data/DailyQuestPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<DailyQuestPrototype> DailyQuestPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("DailyQuestPrototype", json)) return std::nullopt;
  DailyQuestPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.eventtype = readJsonValue("eventtype", json, std::string());
  p.maxdone = readJsonValue("maxdone", json, 0);
  p.scone = readJsonValue("scone", json, 0);
  p.reward = readJsonValue("reward", json, 0);
  return p;
}
