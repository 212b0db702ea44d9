/*
 * Builds a map point row from a JSON object and derives its key from two of its numbers. Numbers
 * fall back to 0, while the scene text is required.
 */
#include "data/PveAllPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<PveAllPrototype> PveAllPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("PveAllPrototype", json)) return std::nullopt;
  PveAllPrototype p;
  p.mapID = readJsonValue("mapID", json, 0);
  p.mappointID = readJsonValue("mappointID", json, 0);
  // Set before the text is read, because a failed read logs this id.
  p.id = calcId(p.mapID, p.mappointID);
  p.formation = readJsonValue("formation", json, 0);
  if (!readRowTexts("PveAllPrototype", p.id, json, {{"sceneId", &p.sceneId}})) return std::nullopt;
  return p;
}

// Map 12, point 7 gives 12007. Points must stay below 1000 to keep ids distinct: map 1, point 1000
// equals map 2, point 0.
int PveAllPrototype::calcId(int map, int point) {
  // Wide arithmetic: ids from a file must not overflow.
  return static_cast<int>(static_cast<long long>(map) * 1000 + point);
}
