/*
 * Fills reused table cells with notice rows: a new cell gets its row under kRowTag, and that tag
 * finds the row again after reuse.
 */
#include "social/NoticeDataSource.h"

#include "engine/ui/CellList.h"
#include "engine/ui/ListCell.h"
#include "social/NoticeTableCell.h"

engine::ListCell* NoticeDataSource::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) {
    cell = engine::ListCell::create();
    if (NoticeTableCell* row = makeRow()) cell->addChild(row, 0, kRowTag);
  }
  auto* row = dynamic_cast<NoticeTableCell*>(cell->childByTag(kRowTag));
  if (row && index >= 0 && index < static_cast<int>(_items.size()))
    row->updateUI(_items[static_cast<std::size_t>(index)], _model);
  return cell;
}

// If the layout cannot be read the kept size stays empty, and the next call tries again.
engine::Size NoticeDataSource::measured(engine::Size& kept, NoticeTableCell* (*make)()) {
  if (kept.width <= 0 && kept.height <= 0)
    if (NoticeTableCell* sample = make()) kept = sample->contentSize();
  return kept;
}
