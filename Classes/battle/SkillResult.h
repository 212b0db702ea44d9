#pragma once

#include <vector>

#include "battle/EHeroLifeStatus.h"

// One hit that will land on a hero: where its HP goes, how it shows and the buffs it brings.
struct SkillResult {
  int targetSlot = -1;
  int hp = 0;
  int maxHp = 0;
  int change = 0;  // negative damage, positive healing
  bool critical = false;
  bool dodge = false;
  EHeroLifeStatus::Enum lifeStatus = EHeroLifeStatus::Alive;
  bool normalAttack = false;  // the actor used its normal attack
  std::vector<int> buffs;     // added with the hit
};
