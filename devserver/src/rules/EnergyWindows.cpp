/*
 * Turns the opening times and energy amounts of three daily windows into seconds of the day and
 * answers questions about them by window number, counted from 1. The constructor does the parsing
 * once; a time that cannot be read becomes -1, which keeps its window closed.
 */
#include "devserver/src/rules/EnergyWindows.h"

#include <cstdio>
#include <string>

namespace devserver::rules {

namespace {

constexpr int kWindows = 3;

}  // namespace

std::optional<EnergyWindows::Window> EnergyWindows::forRewardId(int id) {
  switch (id) {
    case 2:
      return Window{1, 1};
    case 3:
      return Window{2, 2};
    case 5:
      return Window{3, 4};
    default:
      return std::nullopt;
  }
}

EnergyWindows::EnergyWindows(const Json::Value& roleBase) {
  if (!roleBase.isObject()) return;
  for (int n = 1; n <= kWindows; ++n) {
    Times& t = _windows[std::size_t(n - 1)];
    std::string suffix = std::to_string(n);
    t.open = secondsOf(roleBase["opentime" + suffix]);
    t.close = secondsOf(roleBase["closetime" + suffix]);
    const Json::Value& energy = roleBase["energyregen" + suffix];
    t.energy = energy.isInt() ? energy.asInt() : 0;
  }
}

bool EnergyWindows::open(int number, int secondOfDay) const {
  if (number < 1 || number > kWindows) return false;
  const Times& t = _windows[std::size_t(number - 1)];
  // Both ends belong to the window. One that closes at an earlier second than it opens never
  // matches, so a window cannot run past midnight.
  return t.open >= 0 && t.close >= 0 && t.open <= secondOfDay && secondOfDay <= t.close;
}

int EnergyWindows::energy(int number) const {
  if (number < 1 || number > kWindows) return 0;
  return _windows[std::size_t(number - 1)].energy;
}

int EnergyWindows::secondsOf(const Json::Value& text) {
  if (!text.isString()) return -1;
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The extra %c catches trailing text: "12:30:00" converts three values and gives 45000, while
  // "12:30:00x" converts four and is refused.
  if (std::sscanf(text.asCString(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return -1;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return -1;
  return (h * 60 + m) * 60 + s;
}

}  // namespace devserver::rules
