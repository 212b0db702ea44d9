#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "desktop/NetActivity.h"

namespace desktop {

// Paces the frames: 60 a second on the real clock, or headless as fast as the work allows. Headless, game
// time runs on the engine's manual clock, a sixtieth of a second a frame, and keeps in step with real time
// only while the network is waiting for an answer, so no game time-out runs out before a real peer could
// have answered.
class FramePacer {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  FramePacer(bool headless, std::shared_ptr<const NetActivity> activity);
  // Headless: switches the engine clock to manual, at startWallMs, else at the real time of day.
  void start(std::optional<std::int64_t> startWallMs = std::nullopt);
  // Before each frame: sleeps or moves the clock on.
  void waitForFrame();
  // Real seconds since start.
  double realSeconds() const;

 private:
  using Steady = std::chrono::steady_clock;
  bool _headless;
  std::shared_ptr<const NetActivity> _activity;
  Steady::time_point _begin;
  Steady::time_point _next;
};

}  // namespace desktop
