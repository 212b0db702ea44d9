#pragma once

#include <string>

// One hero of a side as the fate-start layer lists it.
struct BattleFateStartData {
  int heroId = 0;
  int skinId = 0;
  std::string fate;
};
