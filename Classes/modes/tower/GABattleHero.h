#pragma once

#include <cstdint>

// A hero the tower's pre-battle screen can place: what it shows and the tower's number for it.
struct GABattleHero {
  std::int32_t level = 0;
  std::int32_t skinId = 0;  // a hero skin row
  std::int32_t rarity = 0;
  std::int32_t index = 0;  // sent in a fight's formation
  std::int32_t site = 0;   // 0 not placed, 1 to 6 an own site
};
