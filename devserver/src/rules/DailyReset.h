#pragma once

#include "devserver/Delta.h"
#include "devserver/World.h"

namespace devserver::rules {

// The daily reset, done lazily on a role's first request of a server day: today's limits and counters (the
// maps' plays and finishes among them) go back to zero, every daily reward becomes claimable again, the
// consecutive-login count moves on (to 1 after a missed day), yesterday's arena rank becomes today's arena reward, and
// the day's continuous-login reward waits for the next enter game.
class DailyReset {
 public:
  // Does nothing when the role was reset today already.
  static void apply(World& world, Delta& delta);
};

}  // namespace devserver::rules
