/*
 * Builds one auxiliary-formation site from its JSON row, field by field, passing each read a
 * fallback of the member's own type: whole number, double or text.
 */
#include "data/HeroAuxiliaryFormationPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<HeroAuxiliaryFormationPrototype> HeroAuxiliaryFormationPrototype::createByJson(
    const rapidjson::Value& json) {
  if (!isRowObject("HeroAuxiliaryFormationPrototype", json)) return std::nullopt;
  HeroAuxiliaryFormationPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.openlv = readJsonValue("openlv", json, 0);
  p.par = readJsonValue("par", json, 0.0);
  p.property = readJsonValue("property", json, std::string());
  return p;
}
