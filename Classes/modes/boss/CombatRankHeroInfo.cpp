/*
 * Reads one hero ranking row from JSON, passing each field's current value as the default, and
 * joins two parallel lists into the equipment.
 */
#include "modes/boss/CombatRankHeroInfo.h"

#include <json/value.h>

#include "data/ReadJsonValue.h"
#include "modes/boss/RankRows.h"

void CombatRankHeroInfo::loadFromJson(const Json::Value& json) {
  roleId = readJsonValue("role_id", json, roleId);
  roleName = readJsonValue("role_name", json, roleName);
  roleLevel = readJsonValue("role_level", json, roleLevel);
  fightValue = readJsonValue("fight_value", json, fightValue);
  rank = readJsonValue("rank", json, rank);
  skinId = readJsonValue("skin_id", json, skinId);
  cardLevel = readJsonValue("card_level", json, cardLevel);
  cardRarity = readJsonValue("card_rarity", json, cardRarity);
  // Without equip_id the equipment read earlier stays.
  if (!json.isObject() || !json.isMember("equip_id")) return;
  const std::vector<int> ids = rank_rows::splitInts(readJsonValue("equip_id", json, std::string()), kMaxEquips);
  const std::vector<int> levels = rank_rows::splitInts(readJsonValue("equip_level", json, std::string()), kMaxEquips);
  equips.clear();
  // Ids decide the length and missing levels become 0: ids 11 and 12 with the single level 5 give
  // (11, 5) and (12, 0).
  for (std::size_t i = 0; i < ids.size(); ++i) equips.push_back({ids[i], i < levels.size() ? levels[i] : 0});
}
