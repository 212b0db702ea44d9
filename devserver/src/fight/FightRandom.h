#pragma once

#include <cstdint>

namespace devserver::fight {

// SplitMix64: the same numbers from one seed on every platform and library, which std distributions do not
// promise.
class FightRandom {
 public:
  explicit FightRandom(std::uint64_t seed) : _state(seed) {}

  std::uint64_t next();
  // 0 to n - 1; 0 when n is below 1.
  int below(int n);
  // lo to hi inclusive.
  int range(int lo, int hi);
  // True with the chance percent / 100.
  bool chance(int percent);

 private:
  std::uint64_t _state;
};

}  // namespace devserver::fight
