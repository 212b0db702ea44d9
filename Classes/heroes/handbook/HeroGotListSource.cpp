/*
 * Supplies a list with one cell per drop way of the current handbook row, or none while that row
 * is null.
 */
#include "heroes/handbook/HeroGotListSource.h"

#include "data/CardCategoryPrototype.h"
#include "heroes/handbook/HeroHandbookDetailGotList.h"

int HeroGotListSource::cellCount(engine::CellList*) { return _row ? static_cast<int>(_row->dropWays.size()) : 0; }

engine::Size HeroGotListSource::cellSize(engine::CellList*) { return {kCellWidth, kCellHeight}; }

engine::ListCell* HeroGotListSource::cellAt(engine::CellList* list, int index) {
  return HeroHandbookDetailGotList::fillCell(list, kCellScale, [this, index](HeroHandbookDetailGotList* row) {
    // The row pointer goes in first because setLabel reads its pair from it.
    row->setType(_row);
    row->setLabel(HeroHandbookDetailGotList::kHero, index);
  });
}
