#pragma once

#include <string>
#include <vector>

#include "modes/tower/GABattleHero.h"

// A hero another player lends to the tower run; its level is the owner's.
struct GABattleFriendHero : GABattleHero {
  std::string roleName;
  std::vector<int> equipIds;
  std::vector<int> equipLevels;
  int friendStatus = 0;  // 1 a friend, 0 another player
  int useStatus = 0;
};
