// Long lists: the bag and the equipment screen over a player of 1,000 item stacks and 1,000 pieces, each screen
// opened on the stepped clock and scrolled from its first row to its last and back, a frame at a time. The time is
// one scroll frame's work (the offset moved a quarter row, then the frame stepped); the counters are the cells the
// list made over the whole scroll against its visible rows plus two (in cells: times the columns), and the rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>

#include "bench/support/LoginReply.h"
#include "data/EquipPrototype.h"
#include "data/ItemPrototype.h"
#include "data/User.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/CellList.h"
#include "engine/ui/ListCell.h"
#include "heroes/bag/BagScene.h"
#include "heroes/equipment/EquipMainScene.h"
#include "runtime/GameManager.h"
#include "tests/classes/battle/PackageTables.h"

namespace {

constexpr int kEntries = 1000;
constexpr float kFrame = 1.0f / 60;

void prepare() {
  static const bool ready = [] {
    engine::Log::setStderrEnabled(false);
    engine::Clock::useManual(1767225600000LL);
    battle_testing::useResources(VALEMOOR_SOURCE_DIR, "");
    battle_testing::loadPackageTables(VALEMOOR_SOURCE_DIR);
    battle_testing::fillPackageTable<ItemPrototype>(VALEMOOR_SOURCE_DIR, "item.json");
    battle_testing::fillPackageTable<EquipPrototype>(VALEMOOR_SOURCE_DIR, "equip.json");
    GameManager::sharedGameManager();
    bench::PlayerSize size;
    size.items = kEntries;
    size.equips = kEntries;
    User::Self()->clear();
    User::Self()->LoadFromJson(bench::loginReply(size));
    if (engine::Stage::shared().depth() == 0) engine::Stage::shared().runFirst(engine::Scene::create());
    return true;
  }();
  (void)ready;
}

void step() {
  engine::Clock::advanceSeconds(kFrame);
  engine::Stage::shared().step(kFrame);
}

template <class Screen>
Screen* open(engine::Scene* scene) {
  engine::Stage::shared().replace(scene);
  for (int i = 0; i < 3; ++i) step();
  for (engine::Node* child : scene->children())
    if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
  return nullptr;
}

// Scrolls the list end to end and back, one frame an iteration, timing each frame by hand.
void scroll(benchmark::State& state, engine::CellList* list, int columns) {
  if (!list || list->cellCount() == 0) return state.SkipWithError("the screen shows no list");
  const float rowHeight = list->source()->cellSizeAt(list, 0).height;
  const float top = list->minOffset().y;  // a top-down list starts with its first row at the top
  const float bottom = list->maxOffset().y;
  const float stride = std::max(rowHeight / 4, 1.0f);
  float y = top;
  float direction = top < bottom ? 1.0f : -1.0f;
  std::set<engine::ListCell*> made;
  std::size_t mostAlive = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    y += direction * stride;
    if ((direction > 0 && y >= std::max(top, bottom)) || (direction < 0 && y <= std::min(top, bottom))) {
      y = std::clamp(y, std::min(top, bottom), std::max(top, bottom));
      direction = -direction;
    }
    list->setOffset(engine::Point(list->offset().x, y));
    step();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count());
    state.PauseTiming();
    const std::vector<engine::ListCell*> built = list->builtCells();
    made.insert(built.begin(), built.end());
    mostAlive = std::max(mostAlive, built.size() + list->freeCellCount());
    state.ResumeTiming();
  }
  const double visibleRows = std::ceil(list->viewSize().height / rowHeight);
  state.counters["rows"] = std::ceil(static_cast<double>(list->cellCount()) / columns);
  state.counters["cells_made"] = static_cast<double>(std::max(made.size(), mostAlive));
  state.counters["visible_rows_plus_two_cells"] = (visibleRows + 2) * columns;
}

void BagScroll(benchmark::State& state) {
  prepare();
  BagScene* bag = open<BagScene>(BagScene::scene());
  if (!bag) return state.SkipWithError("no bag screen");
  scroll(state, bag->table(), 1);
  engine::Stage::shared().replace(engine::Scene::create());
  step();
}

void EquipmentScroll(benchmark::State& state) {
  prepare();
  EquipMainScene* screen = open<EquipMainScene>(EquipMainScene::scene());
  if (!screen) return state.SkipWithError("no equipment screen");
  engine::CellGrid* grid = screen->grid();
  scroll(state, grid, grid ? grid->columns() : 1);
  engine::Stage::shared().replace(engine::Scene::create());
  step();
}

}  // namespace

BENCHMARK(BagScroll)->Name("LongList/BagScroll")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EquipmentScroll)->Name("LongList/EquipmentScroll")->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
