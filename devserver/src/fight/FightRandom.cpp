/*
 * Steps a 64-bit state by a fixed odd constant and mixes it into each number; the bounded helpers
 * reduce that by remainder and draw nothing for an empty range.
 */
#include "devserver/src/fight/FightRandom.h"

namespace devserver::fight {

std::uint64_t FightRandom::next() {
  std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int FightRandom::below(int n) { return n < 1 ? 0 : int(next() % std::uint64_t(n)); }

int FightRandom::range(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }

bool FightRandom::chance(int percent) { return below(100) < percent; }

}  // namespace devserver::fight
