#pragma once

#include <string>

// One fate row as a fate list shows it: the fate's name, its sentence, and whether it is active (the first flag
// colours the sentence, the second orders the rows; both are set together).
struct FateParams {
  std::string first;
  std::string second;
  bool active = false;
  bool activeFirst = false;
};
