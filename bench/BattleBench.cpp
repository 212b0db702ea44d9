// A whole battle replayed on scene 9: the local server's 500-action canned fight at speed 6 on the manual clock,
// frame by frame. The time reported is the median frame's replay work; the slowest frame and the frames of replay
// per second of work are counters, against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "base/JsonFiles.h"
#include "battle/BattleScene.h"
#include "engine/services/Settings.h"
#include "tests/classes/battle/HeadlessReplay.h"
#include "tests/classes/battle/PackageTables.h"

namespace {

constexpr int kFrameCap = 200000;

const Json::Value& cannedFight() {
  static const Json::Value script = [] {
    battle_testing::useResources(VALEMOOR_SOURCE_DIR, "");
    battle_testing::loadPackageTables(VALEMOOR_SOURCE_DIR);
    engine::Settings::shared().setInt("BattleSpeed_0", 6);
    Json::Value s;
    loadJsonFile(std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data/fights/bench_500.json", s);
    return s;
  }();
  return script;
}

void ReplayAtSpeed6(benchmark::State& state) {
  const Json::Value& script = cannedFight();
  double slowest = 0;
  double frames = 0;
  double workSeconds = 0;
  for (auto _ : state) {
    std::vector<double> micros;
    if (!HeadlessReplay::run(script, kFrameCap, &micros) || micros.empty()) {
      state.SkipWithError("the canned fight did not end");
      return;
    }
    workSeconds += std::accumulate(micros.begin(), micros.end(), 0.0) / 1e6;
    frames += static_cast<double>(micros.size());
    slowest = std::max(slowest, *std::max_element(micros.begin(), micros.end()));
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.SetIterationTime(micros[micros.size() / 2] / 1e6);
  }
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["slowest_frame_ms"] = slowest / 1000;
  state.counters["replay_frames_per_s"] = workSeconds > 0 ? frames / workSeconds : 0;
}

}  // namespace

// One replay is thousands of frames: a few replays per repetition, whatever the minimum time asked for.
BENCHMARK(ReplayAtSpeed6)->Name("Battle/ReplayAtSpeed6")->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
