#pragma once

// Rarity of heroes, items and equipment; 0 means none. Any int converts safely (fixed underlying type).
struct ERarity {
  enum Enum : int { None = 0, Green = 1, Blue = 2, Purple = 3, Golden = 4, Special = 5 };
};
