#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class CellList;
class ListCell;

// What a cell list shows: how many cells, how big, and the cell for an index (usually the list's
// dequeueCell() refilled, or a new ListCell).
class CellSource {
 public:
  virtual ~CellSource() = default;
  virtual int cellCount(CellList* list) = 0;
  virtual Size cellSize(CellList*) { return Size::Zero; }
  // Per-index sizes for lists whose cells differ; the one size by default.
  virtual Size cellSizeAt(CellList* list, int) { return cellSize(list); }
  virtual ListCell* cellAt(CellList* list, int index) = 0;
};

// What a cell list reports. Every hook does nothing by default.
class CellListener {
 public:
  virtual ~CellListener() = default;
  virtual void touched(CellList*, ListCell*) {}
  virtual void highlighted(CellList*, ListCell*) {}
  virtual void unhighlighted(CellList*, ListCell*) {}
  virtual void recycling(CellList*, ListCell*) {}
  virtual void scrolled(CellList*) {}
};

}  // namespace engine
