/*
 * Reads one ranking row from JSON, passing each field's present value as the default, and joins
 * three parallel texts into the hero list.
 */
#include "modes/boss/CombatRankTeamInfo.h"

#include <algorithm>

#include <json/value.h>

#include "data/ReadJsonValue.h"
#include "modes/boss/RankRows.h"

void CombatRankTeamInfo::loadFromJson(const Json::Value& json) {
  roleName = readJsonValue("role_name", json, roleName);
  roleLevel = readJsonValue("role_level", json, roleLevel);
  fightValue = readJsonValue("fight_value", json, fightValue);
  rank = readJsonValue("rank", json, rank);
  // Leaves before the clear below, so a row without skin_id keeps the heroes it had.
  if (!json.isObject() || !json.isMember("skin_id")) return;
  // The skins decide how many heroes there are; surplus rarities or levels are ignored.
  const std::vector<int> skins = rank_rows::splitInts(readJsonValue("skin_id", json, std::string()), kMaxHeroes);
  const std::vector<int> rarities = rank_rows::splitInts(readJsonValue("card_rarity", json, std::string()), kMaxHeroes);
  const std::vector<int> levels = rank_rows::splitInts(readJsonValue("card_level", json, std::string()), kMaxHeroes);
  heroes.clear();
  // A shorter text leaves its later pieces at 0.
  for (std::size_t i = 0; i < skins.size(); ++i)
    heroes.push_back({skins[i], i < rarities.size() ? rarities[i] : 0, i < levels.size() ? levels[i] : 0});
}
