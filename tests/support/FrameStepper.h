#pragma once

#include <cstdint>
#include <functional>

namespace testing_support {

// Drives the director frame by frame on the manual clock.
class FrameStepper {
 public:
  // Switches the clock to manual, starting at startWallMs (2026-01-01 00:00 UTC by default).
  explicit FrameStepper(std::int64_t startWallMs = 1767225600000LL);
  // Advances the clock by dt, then runs one director step.
  void step(float dt = 1.0f / 60);
  void stepFrames(int n, float dt = 1.0f / 60);
  void stepFor(float seconds, float dt = 1.0f / 60);
  // Steps until the predicate holds; fails the test (and returns false) after maxSeconds.
  bool stepUntil(const std::function<bool()>& predicate, float maxSeconds = 10, float dt = 1.0f / 60);
  // Like stepUntil, but also sleeps a little between frames so worker threads (sockets) make progress.
  bool stepUntilReal(const std::function<bool()>& predicate, float maxRealSeconds = 10, float dt = 1.0f / 60);
};

}  // namespace testing_support
