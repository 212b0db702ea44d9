/*
 * Folds the eight flat gold keys of one equipment level into two maps keyed by rarity.
 */
#include "data/EquipLvUpPrototype.h"

#include <string>

#include <json/value.h>

#include "data/ReadJsonValue.h"

std::optional<EquipLvUpPrototype> EquipLvUpPrototype::createByJson(const Json::Value& json) {
  if (!isRowObject("EquipLvUpPrototype", json)) return std::nullopt;
  // Both lists must stay in rarity order, because position r is stored under rarity r + 1.
  static const char* const kNeed[] = {"greenNeed", "blueNeed", "purpleNeed", "goldenNeed"};
  static const char* const kTotal[] = {"greentotal", "bluetotal", "purpletotal", "goldentotal"};
  EquipLvUpPrototype p;
  p.id = readJsonValue("iD", json, 0);
  // Rarities ascend, so each is added at the end of its map.
  for (int r = 0; r < 4; ++r) {
    auto rarity = static_cast<ERarity::Enum>(r + 1);
    // For r = 2 this stores "purpleNeed" under Purple (3). A missing key still makes an entry of
    // 0, so all four rarities are present.
    p.need.emplace_hint(p.need.end(), rarity, readJsonValue(kNeed[r], json, 0));
    p.total.emplace_hint(p.total.end(), rarity, readJsonValue(kTotal[r], json, 0));
  }
  return p;
}
