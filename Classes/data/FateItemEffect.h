#pragma once

#include <string>

// The effect of a fate, filled by its type: two attribute keys (type 1), one text (type 2) or a number
// (type 3).
struct FateItemEffect {
  std::string first;
  std::string second;
  std::string third;
  int value = 0;
};
