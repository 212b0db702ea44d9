/*
 * Reads the advancement rule of one hero id from JSON and checks whether a given card can serve as
 * a material for it.
 */
#include "data/HeroEvoPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<HeroEvoPrototype> HeroEvoPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("HeroEvoPrototype", json)) return std::nullopt;
  HeroEvoPrototype p;
  p.cardId = readJsonValue("cardId", json, 0);
  p.evoCoinCost = readJsonValue("evoCoinCost", json, 0);
  p.evoTarget = readJsonValue("evoTarget", json, 0);
  p.maxevolv = readJsonValue("maxevolv", json, 0);
  p.mincardlv = readJsonValue("mincardlv", json, 0);
  if (const rapidjson::Value* materials = readJsonArray("materials", json)) {
    const auto& list = *materials;
    // Stops at the shorter of the two lists: entries after the second are ignored.
    for (rapidjson::SizeType i = 0; i < list.Size() && i < p.materials.size(); ++i) {
      p.materials[i].id = readJsonValue("id", list[i], 0);
      p.materials[i].level = readJsonValue("level", list[i], 0);
    }
  }
  return p;
}

// One matching slot is enough. With a material of level 20, a card of that hero type passes at 20
// but not at 19.
bool HeroEvoPrototype::isMaterial(int heroType, int level) const {
  for (const Material& m : materials) {
    if (heroType == m.id && level >= m.level) return true;
  }
  return false;
}
