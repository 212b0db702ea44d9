#pragma once

#include <string>

// One line of the world boss's damage ranking; lines compare by rank alone.
struct BossFightScore {
  int rank = 0;
  std::string name;
  int score = 0;

  bool operator<(const BossFightScore& o) const { return rank < o.rank; }
};
