/*
 * Waits before each frame and, headless, moves the engine clock by one fixed step. start must come
 * before waitForFrame: it sets the first deadline and puts the headless clock under manual
 * control.
 */
#include "desktop/FramePacer.h"

#include <chrono>
#include <thread>

#include "engine/base/Clock.h"

namespace desktop {
namespace {

const auto kFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(FramePacer::kFrameSeconds));
// A real-time host that fell this far behind (a slow frame, a debugger) starts counting afresh.
const auto kMaxLag = std::chrono::milliseconds(250);

}  // namespace

FramePacer::FramePacer(bool headless, std::shared_ptr<const NetActivity> activity)
    : _headless(headless), _activity(std::move(activity)) {}

void FramePacer::start(std::optional<std::int64_t> startWallMs) {
  _begin = _next = Steady::now();
  if (!_headless) return;
  engine::Clock::useManual(startWallMs ? *startWallMs
                                       : std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
}

void FramePacer::waitForFrame() {
  if (_headless && !_activity->busy()) {
    std::this_thread::yield();  // the workers (file loader, downloads) still get their turn
    // Kept a frame ahead of now, so that when a request begins, pacing resumes from here and not
    // from an old deadline.
    _next = Steady::now() + kFrame;
  } else {
    std::this_thread::sleep_until(_next);
    Steady::time_point now = Steady::now();
    // Counts from the old deadline, so small delays are made up. Waking 300 ms late leaves a lag
    // of about 283 ms, over the limit, and the schedule restarts.
    _next += kFrame;
    if (now - _next > kMaxLag) _next = now + kFrame;
  }
  if (_headless) engine::Clock::advanceSeconds(kFrameSeconds);
}

double FramePacer::realSeconds() const { return std::chrono::duration<double>(Steady::now() - _begin).count(); }

}  // namespace desktop
