#pragma once

#include <vector>

#include <json/forwards.h>

#include "modes/boss/CombatRankTeamInfo.h"

// The team combat-power ranking: the rows in reply order, the player's own row and which row to mark.
class CombatRankTeamModel {
 public:
  // The "data" of a team ranking reply.
  void loadFromJson(const Json::Value& data);

  std::vector<CombatRankTeamInfo> rows;
  CombatRankTeamInfo self;
  int selfIndex = -1;  // -1 marks no row
};
