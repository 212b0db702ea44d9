#pragma once

// How a hero is obtained, as numbered in the hero handbook file; 0 is no way. The handbook screens
// interpret the other values.
struct ECardDropWay {
  enum Enum : int { None = 0 };
};
