/*
 * Supplies the process with time and with repeatable random numbers. Clock reads the system clocks
 * until useManual switches both to stored values, which then move only through the advance calls;
 * one mutex guards the switch and the values. Random steps a 48-bit state, but next31 first uses
 * up scripted values.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

std::mutex gClockMutex;
bool gManual = false;
double gManualWallMs = 0;  // kept in double so 1/60 s steps do not drift
double gManualMonoMs = 0;

}  // namespace

std::int64_t Clock::wallMs() {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    // Sixty steps of 1000/60 ms can add up to a hair below 1000, which floor alone would turn into
    // 999; the small addition absorbs that.
    if (gManual) return static_cast<std::int64_t>(std::floor(gManualWallMs + 1e-6));
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double Clock::wallSeconds() { return static_cast<double>(wallMs()) / 1000.0; }

std::int64_t Clock::monotonicMs() {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    if (gManual) return static_cast<std::int64_t>(std::floor(gManualMonoMs + 1e-6));
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::useManual(std::int64_t startWallMs) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  gManual = true;
  gManualWallMs = static_cast<double>(startWallMs);
  // Monotonic time starts at this fixed value whatever the wall start is.
  gManualMonoMs = 1000000.0;
}

void Clock::useSystem() {
  std::lock_guard<std::mutex> lock(gClockMutex);
  gManual = false;
}

bool Clock::isManual() {
  std::lock_guard<std::mutex> lock(gClockMutex);
  return gManual;
}

void Clock::advance(std::int64_t ms) { advanceSeconds(static_cast<double>(ms) / 1000.0); }

void Clock::advanceSeconds(double seconds) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  if (!gManual) return;
  gManualWallMs += seconds * 1000.0;
  gManualMonoMs += seconds * 1000.0;
}

Random& Random::shared() {
  static Random r;
  return r;
}

void Random::seed(long value) {
  // The low 32 bits of the seed go above a fixed 16-bit tail: seed 1 gives 0x1330E.
  _state = ((static_cast<std::uint64_t>(value) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
  _scripted.clear();
}

std::uint64_t Random::step() {
  _state = (0x5DEECE66DULL * _state + 0xBULL) & ((1ULL << 48) - 1);
  return _state;
}

long Random::next31() {
  // Scripted values leave the state untouched; nextDouble does not look at them.
  if (!_scripted.empty()) {
    long v = _scripted.front();
    _scripted.erase(_scripted.begin());
    return v;
  }
  // Keeps the upper 31 of the 48 bits.
  return static_cast<long>(step() >> 17);
}

double Random::nextDouble() { return static_cast<double>(step()) / static_cast<double>(1ULL << 48); }

// A drawn 7 with n = 5 gives 2; with n <= 0 nothing is drawn.
long Random::below(long n) { return n <= 0 ? 0 : next31() % n; }

void Random::script(std::initializer_list<long> values) { _scripted.insert(_scripted.end(), values); }

}  // namespace engine
