#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/CellList.h"
#include "engine/ui/ListCell.h"

// The ranking rows' list cells: the row node is the cell's child tagged 1.
namespace rank_cell_slot {

constexpr int kRowTag = 1;

// A dequeued cell holding a row of the kind, or a new cell with a new row; the row is null when none could be made.
template <class Row>
engine::ListCell* cellWith(engine::CellList* list, Row** row) {
  engine::ListCell* cell = list->dequeueCell();
  *row = cell ? dynamic_cast<Row*>(cell->childByTag(kRowTag)) : nullptr;
  if (*row) return cell;
  if (cell)
    cell->removeAllChildren();
  else
    cell = engine::ListCell::create();
  *row = Row::make();
  if (*row) cell->addChild(*row, 0, kRowTag);
  return cell;
}

// The content size of one row, made once for the process.
template <class Row>
engine::Size rowSize() {
  static const engine::Size size = [] {
    Row* row = Row::make();
    return row ? row->contentSize() : engine::Size::Zero;
  }();
  return size;
}

}  // namespace rank_cell_slot
