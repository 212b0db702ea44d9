#pragma once

#include "battle/EHeroLifeStatus.h"

// One change a buff step makes to a hero, shown without a move.
struct BuffResult {
  int skillId = 0;
  int change = 0;
  int hp = 0;
  int maxHp = 0;
  EHeroLifeStatus::Enum lifeStatus = EHeroLifeStatus::Alive;
};
