/*
 * Breaks a number of seconds into parts by integer division, then writes them either as a clock
 * text or as numbers with localized units.
 */
#include "runtime/Countdown.h"

#include <cstdio>

#include "data/L10NPrototype.h"

namespace {

const char* const kUnitKeys[4] = {"msg_22", "msg_23", "msg_24", "msg_25"};

// parts: days, hours, minutes, seconds; the first `count` are written, from the first non-zero one.
std::string countdown(const int (&parts)[4], int count) {
  int first = 0;
  while (first < count && parts[first] <= 0) ++first;
  std::string text;
  // Zero parts after the first one written stay in: 3605 seconds gives parts 0, 1, 0, 5, so the
  // text has 1 hour, 0 minutes and 5 seconds.
  for (int i = first; i < count; ++i) text += std::to_string(parts[i]) + localizedString(kUnitKeys[i]);
  return text;
}

}  // namespace

std::string secondsToCountDownString(int seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buffer;
}

std::string countdownUpToMinute(int seconds) {
  const int parts[4] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, 0};
  return countdown(parts, 3);
}

std::string countdownUpToSecond(int seconds) {
  const int parts[4] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  return countdown(parts, 4);
}
