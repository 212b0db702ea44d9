#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/Answers.h"

namespace bench {

// Times each round trip of a benchmark by hand (for UseManualTime) and reports their median in microseconds as
// the counter "median_us", which the table prefers to the mean.
class RoundTrips {
 public:
  using Clock = std::chrono::steady_clock;

  // Records one round trip that began at start and hands its time to the benchmark.
  void add(benchmark::State& state, Clock::time_point start);
  // Sets the counter; call once after the loop.
  void report(benchmark::State& state);

 private:
  std::vector<double> _us;
};

using RoundTrip = void (*)(benchmark::State& state, Answer answer);

// Registers both sides for each answer, measured first: "<group>/<measuredName>/role", "<group>/<bareName>/role",
// then the same for "small"; each times its round trips by hand.
void registerRoundTrips(const char* group, const char* measuredName, RoundTrip measured, const char* bareName,
                        RoundTrip bare);

}  // namespace bench
