/*
 * Keeps hand-measured round-trip times for one benchmark run, reduces them to a median, and
 * registers measured and bare variants under matching names for comparison.
 */
#include "bench/support/RoundTrips.h"

#include <algorithm>
#include <string>
#include <utility>

namespace bench {

void RoundTrips::add(benchmark::State& state, Clock::time_point start) {
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  state.SetIterationTime(elapsed.count());
  _us.push_back(elapsed.count() * 1e6);
}

void RoundTrips::report(benchmark::State& state) {
  if (_us.empty()) return;
  // With an even count this is the upper of the two middle values: 4 samples give index 2, the
  // third smallest. Finding it reorders _us, so the recording order is lost.
  auto middle = _us.begin() + static_cast<std::ptrdiff_t>(_us.size() / 2);
  std::nth_element(_us.begin(), middle, _us.end());
  state.counters["median_us"] = *middle;
}

void registerRoundTrips(const char* group, const char* measuredName, RoundTrip measured, const char* bareName,
                        RoundTrip bare) {
  for (Answer answer : {Answer::Role, Answer::Small}) {
    const std::string suffix = answer == Answer::Role ? "/role" : "/small";
    for (const auto& [name, fn] : {std::pair{measuredName, measured}, std::pair{bareName, bare}}) {
      const std::string label = std::string(group) + "/" + name + suffix;
      benchmark::RegisterBenchmark(label.c_str(), fn, answer)->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace bench
