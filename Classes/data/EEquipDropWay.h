#pragma once

// How an equipment piece is obtained, as numbered in the equipment handbook file; 0 is no way. The
// handbook screens interpret the other values.
struct EEquipDropWay {
  enum Enum : int { None = 0 };
};
