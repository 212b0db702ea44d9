/*
 * Lists the heroes of both sides at the start of a battle, one cell per hero. The constructor
 * registers the cell names, bindMember matches layout nodes against them, and make fills the cells
 * once the layout is loaded. The timeline starts only when the caller asks for it.
 */
#include "battle/BattleFateStartLayer.h"

#include "base/LoadCCB.h"
#include "engine/layout/Timelines.h"

namespace {

template <class Cell, std::size_t N>
void fill(const std::array<Cell*, N>& cells, const std::vector<BattleFateStartData>& rows) {
  // Hiding every cell first leaves unused rows hidden: with three heroes, cells 3 and 4 stay out
  // of sight.
  for (Cell* cell : cells)
    if (cell) cell->setVisible(false);
  // Stops at the shorter of the two, so a sixth hero is dropped without an error.
  for (std::size_t i = 0; i < rows.size() && i < N; ++i) {
    if (!cells[i]) continue;
    cells[i]->setVisible(true);
    cells[i]->setCard(rows[i].heroId, rows[i].skinId, rows[i].fate);
  }
}

}  // namespace

BattleFateStartLayer* BattleFateStartLayer::create() { return engine::makeAutoreleased<BattleFateStartLayer>(); }

BattleFateStartLayer::BattleFateStartLayer() {
  for (int i = 0; i < kRows; ++i) {
    _members.add("_leftCell" + std::to_string(i), &_leftCells[static_cast<std::size_t>(i)]);
    _members.add("_rightCell" + std::to_string(i), &_rightCells[static_cast<std::size_t>(i)]);
  }
}

BattleFateStartLayer* BattleFateStartLayer::make(const std::vector<BattleFateStartData>& near,
                                                 const std::vector<BattleFateStartData>& far) {
  auto* layer = dynamic_cast<BattleFateStartLayer*>(
      loadCCB(kLayout, "BattleFateStartLayer", BattleFateStartLayerLoader::loader()));
  if (!layer) return nullptr;
  fill(layer->_leftCells, near);
  fill(layer->_rightCells, far);
  return layer;
}

void BattleFateStartLayer::setPlayAnimation() {
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->run(kTimeline);
}

BattleFateStartLeftCell* BattleFateStartLayer::leftCell(int i) const {
  return i >= 0 && i < kRows ? _leftCells[static_cast<std::size_t>(i)] : nullptr;
}

BattleFateStartRightCell* BattleFateStartLayer::rightCell(int i) const {
  return i >= 0 && i < kRows ? _rightCells[static_cast<std::size_t>(i)] : nullptr;
}

bool BattleFateStartLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Names meant for another target are refused before the name is looked up.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
