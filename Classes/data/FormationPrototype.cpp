#include "data/FormationPrototype.h"

#include <string>

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

namespace {

// Element i of the array member fills slot i, for at most limit slots; returns how many it filled.
std::size_t readSlots(const rapidjson::Value& json, const char* key, std::array<int, 6>& slots, std::size_t limit) {
  const rapidjson::Value* list = readJsonArray(key, json);
  if (!list) return 0;
  std::size_t n = 0;
  for (; n < list->Size() && n < limit; ++n) jsonToInt((*list)[static_cast<rapidjson::SizeType>(n)], slots[n]);
  return n;
}

}  // namespace

std::optional<FormationPrototype> FormationPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("FormationPrototype", json)) return std::nullopt;
  FormationPrototype p;
  p.id = readJsonValue("iD", json, 0);
  std::string skin;
  if (!readRowTexts("FormationPrototype", p.id, json, {{"skinID", &skin}})) return std::nullopt;
  p.skinID = decimalValue(skin);
  // Levels only for the slots that have an NPC.
  std::size_t filled = readSlots(json, "npcs", p.npcs, p.npcs.size());
  readSlots(json, "npcLvs", p.npcLvs, filled);
  return p;
}
