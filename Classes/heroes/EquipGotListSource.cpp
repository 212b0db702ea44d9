/*
 * Feeds a list with one cell per drop way of the current equipment row, and with none while no row
 * is set. Cells are reused, and their content is found by tag.
 */
#include "heroes/EquipGotListSource.h"

#include "data/EquipBookPrototype.h"
#include "engine/ui/ListCell.h"
#include "heroes/HeroHandbookDetailGotList.h"

namespace {

constexpr int kContentTag = 1;

}  // namespace

int EquipGotListSource::cellCount(engine::CellList*) { return _row ? static_cast<int>(_row->dropWays.size()) : 0; }

engine::Size EquipGotListSource::cellSize(engine::CellList*) { return {kCellWidth, kCellHeight}; }

engine::ListCell* EquipGotListSource::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  auto* row = dynamic_cast<HeroHandbookDetailGotList*>(cell->childByTag(kContentTag));
  if (!row) {
    row = HeroHandbookDetailGotList::createLayer();
    // Without its content the cell is returned empty, so the list still gets a cell.
    if (!row) return cell;
    cell->addChild(row, 0, kContentTag);
  }
  cell->setScale(kCellScale);
  // Runs for reused content too, which still shows its former index.
  row->setType(_row);
  row->setLabel(HeroHandbookDetailGotList::kEquip, index);
  return cell;
}
