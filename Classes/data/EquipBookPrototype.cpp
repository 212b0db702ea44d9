/*
 * Builds a handbook page from one row, leaving the way pairs to readDropWays and only giving them
 * their equipment type.
 */
#include "data/EquipBookPrototype.h"

#include <rapidjson/document.h>

#include "data/DropWays.h"
#include "data/ReadJsonValue.h"

std::optional<EquipBookPrototype> EquipBookPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("EquipBookPrototype", json)) return std::nullopt;
  EquipBookPrototype p;
  p.equipid = readJsonValue("equipid", json, 0);
  p.type = readJsonValue("type", json, 0);
  // Way numbers without an enumerator survive the cast, because the enum's underlying type is int.
  for (const auto& way : readDropWays(json))
    p.dropWays.emplace_back(static_cast<EEquipDropWay::Enum>(way.first), way.second);
  return p;
}
