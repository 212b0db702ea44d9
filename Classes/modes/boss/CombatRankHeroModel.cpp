/*
 * Rebuilds the hero ranking from the cardTops array of a reply; if that is not an array, the
 * ranking ends up empty.
 */
#include "modes/boss/CombatRankHeroModel.h"

#include <json/value.h>

void CombatRankHeroModel::loadFromJson(const Json::Value& data) {
  rows.clear();
  const Json::Value& tops = data.isObject() ? data["cardTops"] : Json::Value::nullSingleton();
  if (!tops.isArray()) return;
  for (const Json::Value& element : tops) {
    CombatRankHeroInfo row;
    row.loadFromJson(element);
    rows.push_back(row);
  }
}
