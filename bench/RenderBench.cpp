// Drawing the hub: "MainMenuUI.ccbi" read with the game's loaders and its sprite sheet, drawn whole by the
// renderer onto a picture at scale 1 (640 x 960), against the 16.7 ms of a frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameLoaders.h"
#include "bench/support/BenchDir.h"
#include "engine/base/Log.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Files.h"
#include "engine/ui/Frames.h"

namespace {

const char* const kLayout = "CCBPublish/CCB/MainMenuUI.ccbi";
const char* const kSheet = "CCBPublish/Textures/MainMenuUI.plist";

void RenderHub(benchmark::State& state) {
  engine::Log::setStderrEnabled(false);
  engine::Files::shared().setResourceRoot(bench::sourceRoot() + "Resources/");
  engine::Files::shared().setSearchPaths({""});
  engine::Frames::shared().addSheet(kSheet);
  engine::BuilderRegistry& registry = engine::BuilderRegistry::shared();
  game_loaders::registerStartupLoaders(registry);
  for (const auto& perCall : game_loaders::perCallLayouts())
    if (perCall.file == kLayout) registry.add(perCall.className, perCall.loader());
  // Not drained while the benchmark runs: no frame is stepped.
  engine::Scene* scene = engine::Scene::create();
  engine::Node* root = engine::LayoutReader(registry).read(kLayout);
  if (!root) {
    state.SkipWithError("cannot read MainMenuUI.ccbi");
    return;
  }
  scene->addChild(root);
  engine::Picture picture(1);
  engine::Renderer renderer;
  for (auto _ : state) {
    if (!renderer.draw(scene, picture)) {
      state.SkipWithError("the hub was not drawn");
      break;
    }
  }
  root->cleanup();
}

}  // namespace

BENCHMARK(RenderHub)->Name("Render/MainMenuUI")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
