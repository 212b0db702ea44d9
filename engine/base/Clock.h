#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

// The one clock of the process: wall time and monotonic time. Tests switch it to a manual clock that
// only advance() moves (wall and monotonic together). Never scaled. Thread-safe.
class Clock {
 public:
  static std::int64_t wallMs();  // ms since 1970 UTC
  static double wallSeconds();
  static std::int64_t monotonicMs();

  static void useManual(std::int64_t startWallMs);
  // Back to the system's clocks.
  static void useSystem();
  static bool isManual();
  static void advance(std::int64_t ms);
  // Sub-millisecond steps (frames of 1/60 s) without drift.
  static void advanceSeconds(double seconds);
};

// The 48-bit linear congruential generator of lrand48/drand48 (the same sequence per seed).
class Random {
 public:
  static Random& shared();
  void seed(long value);
  long next31();        // [0, 2^31)
  double nextDouble();  // [0, 1)
  long below(long n);   // [0, n); 0 when n <= 0
  // The next next31() calls return these values, in order.
  void script(std::initializer_list<long> values);

 private:
  std::uint64_t step();
  std::uint64_t _state = 0x1234ABCD330EULL;
  std::vector<long> _scripted;
};

}  // namespace engine
