/*
 * Exercises the two limits of the guard separately, one on identical requests and one on all
 * requests of a route, with times passed in so that nothing has to sleep.
 */
#include "devserver/src/net/LoopGuard.h"

#include <gtest/gtest.h>

using devserver::net::LoopGuard;
using std::chrono::milliseconds;

TEST(LoopGuard, IdenticalRequestsLoopOnlyWithinTheWindow) {
  // Two identical requests are allowed per second and the third is a loop. The route limit of 100
  // is too high to interfere.
  LoopGuard guard(2, milliseconds(1000), 100, milliseconds(1000));
  auto t = LoopGuard::Clock::time_point();
  EXPECT_FALSE(guard.record("p", "GET /a", "x", t));
  EXPECT_FALSE(guard.record("p", "GET /a", "x", t + milliseconds(10)));
  EXPECT_TRUE(guard.record("p", "GET /a", "x", t + milliseconds(20)));
  EXPECT_FALSE(guard.record("p", "GET /a", "x", t + milliseconds(3000)));  // the window moved on
  EXPECT_FALSE(guard.record("q", "GET /a", "x", t + milliseconds(20)));  // another peer
  EXPECT_FALSE(guard.record("p", "GET /a", "y", t + milliseconds(30)));  // another body
}

TEST(LoopGuard, BusyRouteLoopsWhateverTheBodies) {
  // Now the route limit of 3 decides, as the bodies differ.
  LoopGuard guard(100, milliseconds(1000), 3, milliseconds(1000));
  auto t = LoopGuard::Clock::time_point();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(guard.record("p", "POST /b", std::to_string(i), t));
  EXPECT_TRUE(guard.record("p", "POST /b", "3", t));
  EXPECT_FALSE(guard.record("p", "POST /c", "3", t));
}
