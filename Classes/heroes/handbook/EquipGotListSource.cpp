/*
 * Supplies the rows of a piece's drop list from its handbook row, leaving the cell handling to
 * HeroHandbookDetailGotList.
 */
#include "heroes/handbook/EquipGotListSource.h"

#include "data/EquipBookPrototype.h"
#include "heroes/handbook/HeroHandbookDetailGotList.h"

// A null row gives an empty list, so there is no index to draw.
int EquipGotListSource::cellCount(engine::CellList*) { return _row ? static_cast<int>(_row->dropWays.size()) : 0; }

engine::Size EquipGotListSource::cellSize(engine::CellList*) { return {kCellWidth, kCellHeight}; }

engine::ListCell* EquipGotListSource::cellAt(engine::CellList* list, int index) {
  return HeroHandbookDetailGotList::fillCell(list, kCellScale, [this, index](HeroHandbookDetailGotList* row) {
    row->setType(_row);
    row->setLabel(HeroHandbookDetailGotList::kEquip, index);
  });
}
