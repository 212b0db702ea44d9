/*
 * Reads one combine recipe from a JSON row. Only a non-object is rejected, so a recipe may come
 * out with zeros or without materials.
 */
#include "data/EquipCombinePrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<EquipCombinePrototype> EquipCombinePrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("EquipCombinePrototype", json)) return std::nullopt;
  EquipCombinePrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.goldCost = readJsonValue("goldCost", json, 0);
  p.type = readJsonValue("type", json, 0);
  p.target = readJsonValue("target", json, 0);
  if (const rapidjson::Value* needs = readJsonArray("needEquip", json)) {
    // Unreadable elements are skipped, not stored as 0: [401001, null, 401001] gives two entries,
    // so positions can differ from the file's.
    for (const auto& element : needs->GetArray()) {
      int material = 0;
      // An element that is not a number names no equipment.
      if (jsonToInt(element, material)) p.needEquip.push_back(material);
    }
  }
  return p;
}
