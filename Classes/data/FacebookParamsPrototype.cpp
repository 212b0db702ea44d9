/*
 * Reads one invite prize from a JSON row. No field is mandatory: missing numbers become 0 and
 * missing texts stay empty, so only a non-object is refused.
 */
#include "data/FacebookParamsPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<FacebookParamsPrototype> FacebookParamsPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("FacebookParamsPrototype", json)) return std::nullopt;
  FacebookParamsPrototype p;
  p.prize_id = readJsonValue("prize_id", json, 0);
  p.item_id = readJsonValue("item_id", json, 0);
  p.need = readJsonValue("need", json, 0);
  p.name = readJsonValue("name", json, std::string());
  p.description = readJsonValue("description", json, std::string());
  return p;
}
