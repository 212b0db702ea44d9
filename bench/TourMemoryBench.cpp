// The tour's memory: the whole tour (scripts/tour.script) played in-process by the desktop host against the local
// server's demo world, then a second tour in the same process, each from a fresh world and player folder, the
// process taken down between them as a new launch would find it. Peak resident memory after each (VmHWM), and the
// heap still in use after each: the second adds next to nothing when nothing is kept per visit.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/support/BenchDir.h"
#include "bench/support/BenchMain.h"
#include "desktop/Host.h"
#include "engine/base/Log.h"
#include "tests/support/Takedown.h"
#include "tests/support/TourWorld.h"

namespace {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 when it cannot be read.
long statusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

// The heap's bytes in use, in MB: what the run still holds, apart from what the allocator keeps for reuse.
double heapInUseMb() { return double(mallinfo2().uordblks) / (1024 * 1024); }

// One tour from a fresh world; false when the road was not gone to its end.
bool playTour(const std::string& script) {
  bench::BenchDir state, client;
  testing_support::TourWorld world(testing_support::TourWorld::sourceDir() + "/devserver/data", state.path(),
                                   client.path());
  std::ostringstream out;
  int code = 0;
  {
    testing_support::UtcZone utc;
    desktop::Host host(world.hostOptions(script, 900), out);
    code = host.run();
  }
  bool clean = world.stop().empty();
  testing_support::runTakedown();
  return code == desktop::Host::kOk && clean;
}

void SecondTour(benchmark::State& state) {
  engine::Log::setStderrEnabled(false);
  const std::string script =
      testing_support::TourWorld::readFile(testing_support::TourWorld::sourceDir() + "/scripts/tour.script");
  for (auto _ : state) {
    bool first = playTour(script);
    const long firstPeak = statusKb("VmHWM"), firstResident = statusKb("VmRSS");
    const double firstHeap = heapInUseMb();
    bool second = playTour(script);
    const long secondPeak = statusKb("VmHWM"), secondResident = statusKb("VmRSS");
    const double secondHeap = heapInUseMb();
    if (!first || !second) state.SkipWithError("a tour did not go its whole road");
    state.counters["first_peak_mb"] = double(firstPeak) / 1024;
    state.counters["second_peak_mb"] = double(secondPeak) / 1024;
    state.counters["peak_growth_mb"] = double(secondPeak - firstPeak) / 1024;
    state.counters["resident_after_first_mb"] = double(firstResident) / 1024;
    state.counters["resident_after_second_mb"] = double(secondResident) / 1024;
    state.counters["heap_after_first_mb"] = firstHeap;
    state.counters["heap_after_second_mb"] = secondHeap;
    state.counters["heap_growth_mb"] = secondHeap - firstHeap;
    state.SetIterationTime(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("TourMemory/SecondTour", SecondTour)->UseManualTime()->Iterations(1);
  return bench::runBenchmarks(argc, argv);
}
