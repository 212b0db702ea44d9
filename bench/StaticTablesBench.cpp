// The table loader over the demo set grown to about 10 MB, against a bare parse of the same files with the parser
// the loader uses for each (RapidJSON, jsoncpp for its few). Both sides read the files; CPU time is the process's,
// so the loader's worker counts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <json/reader.h>
#include <rapidjson/document.h>

#include "base/AsyncFileLoader.h"
#include "bench/support/BenchDir.h"
#include "bench/support/ScaledDataSet.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/PrototypeLoader.h"
#include "engine/base/Log.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"

namespace {

constexpr std::size_t kSetBytes = 10'000'000;

struct StagedSet {
  bench::BenchDir dir;
  bench::ScaledDataSet set = bench::stageScaledDataSet(dir.path(), kSetBytes);
};

// Shared by the benchmarks; removed at exit.
const StagedSet& staged() {
  static const StagedSet s;
  return s;
}

bool readBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  return engine::Files::shared().readAll(path, bytes) && !bytes.empty();
}

// Steps frames until the loader is done. A frame that would find no file read yet waits instead: the game draws
// such frames, and their cost is not the loader's.
void loadAll(PrototypeLoader& loader, bool& finished) {
  AsyncFileLoader& files = *AsyncFileLoader::share();
  finished = false;
  loader.clear();
  loader.loadAll();
  while (!finished) {
    if (files.pendingCount() > 0 && files.readyCount() == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
      continue;
    }
    engine::Stage::shared().step(0);
  }
}

// fresh: each timed load starts from empty tables (a load of an empty folder, untimed), as at start-up; otherwise
// it replaces the tables the previous load left, as after a return to the login screen.
void PrototypeLoaderLoadAll(benchmark::State& state, bool fresh) {
  const StagedSet& s = staged();
  engine::Log::setStderrEnabled(false);
  engine::Files::shared().setWritablePath(s.dir.path());
  engine::Files::shared().setSearchPaths({s.dir.path()});
  PrototypeLoader& loader = *PrototypeLoader::shared();
  loader.setZoneID(1);
  bool finished = false;
  loader.setProgressDelegate([](int) {});
  loader.setLoadFinishedDelegate([&finished] { finished = true; });
  bench::BenchDir empty;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      engine::Files::shared().setWritablePath(empty.path());
      engine::Files::shared().setSearchPaths({empty.path()});
      loadAll(loader, finished);
      engine::Files::shared().setWritablePath(s.dir.path());
      engine::Files::shared().setSearchPaths({s.dir.path()});
      state.ResumeTiming();
    }
    loadAll(loader, finished);
  }
  // Every copy of the demo's 21 item rows is in.
  if (DBTableBase<ItemPrototype, int>::size() != static_cast<std::size_t>(21 * s.set.copies))
    state.SkipWithError("the loader did not keep every item row");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.set.bytes));
  state.counters["copies"] = s.set.copies;
}

void BareParse(benchmark::State& state) {
  const StagedSet& s = staged();
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    for (const bench::StagedFile& file : s.set.files) {
      if (!readBytes(file.path, bytes)) state.SkipWithError(("cannot read " + file.path).c_str());
      const char* text = reinterpret_cast<const char*>(bytes.data());
      if (file.parser == bench::Parser::RapidJson) {
        rapidjson::Document doc;
        doc.Parse(text, bytes.size());
        benchmark::DoNotOptimize(doc.IsNull());
      } else {
        Json::Value value;
        std::string errors;
        benchmark::DoNotOptimize(reader->parse(text, text + bytes.size(), &value, &errors));
      }
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.set.bytes));
}

}  // namespace

BENCHMARK_CAPTURE(PrototypeLoaderLoadAll, fresh, true)
    ->Name("StaticTables/PrototypeLoader")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrototypeLoaderLoadAll, reload, false)
    ->Name("StaticTables/PrototypeLoaderReload")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareParse)->Name("StaticTables/BareParse")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
