#include "data/BuffPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<BuffPrototype> BuffPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("BuffPrototype", json)) return std::nullopt;
  BuffPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.buffeffect = readJsonValue("buffeffect", json, std::string());
  return p;
}
