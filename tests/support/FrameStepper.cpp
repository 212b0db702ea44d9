/*
 * Moves the manual clock and the stage forward together, so tests decide how much time passes. The
 * other stepping methods all go through step().
 */
#include "tests/support/FrameStepper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/scene/Stage.h"

namespace testing_support {

FrameStepper::FrameStepper(std::int64_t startWallMs) {
  // If the clock is already manual, startWallMs is ignored and time runs on from where it was.
  if (!engine::Clock::isManual()) engine::Clock::useManual(startWallMs);
}

void FrameStepper::step(float dt) {
  // The clock goes first, so code run by the stage sees the new frame's time.
  engine::Clock::advanceSeconds(dt);
  engine::Stage::shared().step(dt);
}

void FrameStepper::stepFrames(int n, float dt) {
  for (int i = 0; i < n; ++i) step(dt);
}

void FrameStepper::stepFor(float seconds, float dt) {
  // Rounds to the nearest whole frame: at 1/60 s, 0.1 s gives 6 frames and 0.01 s gives 1.
  int n = static_cast<int>(seconds / dt + 0.5f);
  stepFrames(n, dt);
}

bool FrameStepper::stepUntil(const std::function<bool()>& predicate, float maxSeconds, float dt) {
  float t = 0;
  while (!predicate()) {
    if (t > maxSeconds) {
      ADD_FAILURE() << "condition not reached within " << maxSeconds << " s of frames";
      return false;
    }
    step(dt);
    t += dt;
  }
  return true;
}

bool FrameStepper::stepUntilReal(const std::function<bool()>& predicate, float maxRealSeconds, float dt) {
  // Measured on the steady clock, since the manual one moves by dt per frame however long that
  // frame takes.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(maxRealSeconds * 1000));
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "condition not reached within " << maxRealSeconds << " s of real time";
      return false;
    }
    step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
