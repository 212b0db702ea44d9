// Reading a layout through the layout reader with the game's loaders, against a bare jsoncpp parse of the same
// files (the layout and its sub-layouts), both read through the search paths. The layout is "MainMenuUI.ccbi"
// when Resources/ has it, else the largest one there; the label names it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <json/reader.h>

#include "app/GameLoaders.h"
#include "bench/support/BenchDir.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"
#include "engine/services/Files.h"

namespace {

namespace fs = std::filesystem;

const char* const kLayoutFolder = "CCBPublish/CCB/";

std::string resources() { return bench::sourceRoot() + "Resources/"; }

// "MainMenuUI.ccbi", or the largest layout there is.
std::string chosenLayout() {
  const std::string folder = resources() + kLayoutFolder;
  if (fs::exists(folder + "MainMenuUI.ccbi")) return std::string(kLayoutFolder) + "MainMenuUI.ccbi";
  std::string best;
  std::uintmax_t bestSize = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".ccbi" || entry.file_size() <= bestSize) continue;
    bestSize = entry.file_size();
    best = std::string(kLayoutFolder) + entry.path().filename().string();
  }
  return best;
}

void useResources() {
  engine::Log::setStderrEnabled(false);
  engine::Files::shared().setResourceRoot(resources());
  engine::Files::shared().setSearchPaths({""});
}

Json::Value parsed(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  reader->parse(text.data(), text.data() + text.size(), &value, &errors);
  return value;
}

void collectIncludes(const Json::Value& node, std::vector<std::string>& out) {
  if (node.isObject()) {
    const Json::Value& include = node["include"];
    if (include.isString()) {
      std::string name = include.asString();
      if (name.size() < 5 || name.compare(name.size() - 5, 5, ".ccbi") != 0) name += ".ccbi";
      if (std::find(out.begin(), out.end(), name) == out.end()) {
        out.push_back(name);
        std::string text;
        engine::Files::shared().readText(name, text);
        collectIncludes(parsed(text), out);
      }
    }
  }
  if (node.isObject() || node.isArray())
    for (const Json::Value& child : node) collectIncludes(child, out);
}

// The layout and every file it includes, once each.
std::vector<std::string> filesRead(const std::string& layout) {
  std::vector<std::string> files{layout};
  std::string text;
  engine::Files::shared().readText(layout, text);
  collectIncludes(parsed(text), files);
  return files;
}

void LayoutReaderRead(benchmark::State& state) {
  useResources();
  const std::string layout = chosenLayout();
  engine::BuilderRegistry& registry = engine::BuilderRegistry::shared();
  game_loaders::registerStartupLoaders(registry);
  for (const auto& perCall : game_loaders::perCallLayouts())
    if (layout == perCall.file) registry.add(perCall.className, perCall.loader());
  engine::LayoutReader reader(registry);
  for (auto _ : state) {
    engine::Node* root = reader.read(layout);
    if (!root) {
      state.SkipWithError(("cannot read " + layout).c_str());
      break;
    }
    // Freeing the tree is not part of reading it; cleanup cancels the autoplay timer that holds the root.
    state.PauseTiming();
    root->cleanup();
    engine::ReleasePool::drainCurrent();
    state.ResumeTiming();
  }
  state.SetLabel(layout.substr(layout.rfind('/') + 1));
}

void BareParse(benchmark::State& state) {
  useResources();
  const std::vector<std::string> files = filesRead(chosenLayout());
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string text;
  for (auto _ : state) {
    for (const std::string& file : files) {
      engine::Files::shared().readText(file, text);
      Json::Value value;
      std::string errors;
      benchmark::DoNotOptimize(reader->parse(text.data(), text.data() + text.size(), &value, &errors));
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
}

}  // namespace

BENCHMARK(LayoutReaderRead)->Name("Layouts/LayoutReader")->Unit(benchmark::kMicrosecond);
BENCHMARK(BareParse)->Name("Layouts/BareParse")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
