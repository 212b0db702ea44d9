#pragma once

#include <vector>

#include <json/forwards.h>

#include "modes/boss/CombatRankHeroInfo.h"

// The hero combat-power ranking: the rows in reply order.
class CombatRankHeroModel {
 public:
  // The "data" of a hero ranking reply.
  void loadFromJson(const Json::Value& data);

  std::vector<CombatRankHeroInfo> rows;
};
