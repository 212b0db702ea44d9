#pragma once

#include <climits>
#include <cstdint>

// A span of 64-bit seconds held to the int range the countdown texts take.
inline int clampedSeconds(std::int64_t seconds) {
  if (seconds > INT_MAX) return INT_MAX;
  if (seconds < INT_MIN) return INT_MIN;
  return static_cast<int>(seconds);
}
