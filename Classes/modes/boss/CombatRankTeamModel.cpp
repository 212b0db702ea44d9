/*
 * Rebuilds the ranking from a reply and works out which row is the player's.
 */
#include "modes/boss/CombatRankTeamModel.h"

#include <json/value.h>

void CombatRankTeamModel::loadFromJson(const Json::Value& data) {
  rows.clear();
  const Json::Value& tops = data.isObject() ? data["roleTops"] : Json::Value::nullSingleton();
  if (tops.isArray())
    for (const Json::Value& element : tops) {
      CombatRankTeamInfo row;
      row.loadFromJson(element);
      rows.push_back(row);
    }
  // Reset first, because loading keeps the value of any absent member.
  self = CombatRankTeamInfo();
  self.loadFromJson(data.isObject() ? data["selfTop"] : Json::Value::nullSingleton());
  // Compared unsigned, so a negative rank is past the list too.
  if (static_cast<unsigned>(self.rank) > rows.size()) {
    rows.push_back(self);
    selfIndex = static_cast<int>(rows.size()) - 1;
  } else {
    // Rank 3 marks index 2; rank 0 gives -1, no row.
    selfIndex = self.rank - 1;
  }
}
