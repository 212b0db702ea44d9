#pragma once

// The two lists of the combat-power rankings.
struct ECombatCategory {
  enum Enum { Team = 1, Hero = 2 };
};
