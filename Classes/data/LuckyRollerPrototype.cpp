/*
 * Builds a prize from one JSON row: a non-object is refused, while a missing number just reads as
 * 0.
 */
#include "data/LuckyRollerPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<LuckyRollerPrototype> LuckyRollerPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("LuckyRollerPrototype", json)) return std::nullopt;
  LuckyRollerPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.itemid = readJsonValue("itemid", json, 0);
  p.itemnum = readJsonValue("itemnum", json, 0);
  return p;
}
