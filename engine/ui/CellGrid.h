#pragma once

#include "engine/ui/CellList.h"

namespace engine {

// A vertical cell list laid out in columns of one cell size: index = row × columns + column, rows filled
// top-down or bottom-up.
class CellGrid : public CellList {
 public:
  static CellGrid* create(CellSource* source, const Size& viewSize, Node* container = nullptr);
  // At least 1; takes effect at the next reload.
  void setColumns(int columns) { _columns = columns < 1 ? 1 : columns; }
  int columns() const { return _columns; }
  Rect cellFrame(int index) const override;

 protected:
  void computeLayout() override;
  Point startOffset() const override;

 private:
  int rows() const { return (cellCount() + _columns - 1) / _columns; }
  int _columns = 1;
  Size _cellSize;
};

}  // namespace engine
