#pragma once

#include <vector>

#include "data/VipPrototype.h"

// The player's VIP progress as the recharge and VIP screens show it: the level, whether it is the highest
// ("maxviplv"), and the gems still to recharge for the next level when that level has a row.
struct VipProgress {
  int level = 0;
  bool atMax = false;
  bool hasNext = false;
  int nextLevel = 0;
  int gemsToNext = 0;  // never negative

  static VipProgress ofPlayer();
  // Copies of the rows above level 0, ascending by level.
  static std::vector<VipPrototype> levelRows();
};
