#pragma once

// Where a hero stands in a battle, read from a "curHP" value: above 0 alive, 0 dead, -1 and -2 a soul that stays
// on the field, anything lower none.
struct EHeroLifeStatus {
  enum Enum : int { None = 0, Alive = 1, Dead = 2, Soul = 3 };
};
