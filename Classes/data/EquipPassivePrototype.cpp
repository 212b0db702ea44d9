/*
 * Copies one passive-effect row into its fields; each has a default, so a sparse object is still
 * accepted.
 */
#include "data/EquipPassivePrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<EquipPassivePrototype> EquipPassivePrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("EquipPassivePrototype", json)) return std::nullopt;
  EquipPassivePrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.type = readJsonValue("type", json, 0);
  p.field = readJsonValue("field", json, std::string());
  // The 0.0 default makes this a double read, which is then narrowed to the float field.
  p.basepar = static_cast<float>(readJsonValue("basepar", json, 0.0));
  p.lvpar = static_cast<float>(readJsonValue("lvpar", json, 0.0));
  return p;
}
