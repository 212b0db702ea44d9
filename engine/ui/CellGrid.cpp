/*
 * Arranges a CellList in rows and columns, using one cell size from the source for the whole grid.
 * CellList drives it through the overridden computeLayout, startOffset and cellFrame.
 */
#include "engine/ui/CellGrid.h"

#include <algorithm>

namespace engine {

CellGrid* CellGrid::create(CellSource* source, const Size& viewSize, Node* container) {
  auto* grid = new CellGrid();
  if (!grid->initWithSource(source, viewSize, container)) {
    delete grid;
    return nullptr;
  }
  grid->autorelease();
  return grid;
}

void CellGrid::computeLayout() {
  // The count must be set before rows() is used below; 7 cells in 3 columns make (7 + 2) / 3 = 3
  // rows.
  setCount(source() ? std::max(0, source()->cellCount(this)) : 0);
  _cellSize = source() ? source()->cellSize(this) : Size::Zero;
  setContentSize(Size(static_cast<float>(_columns) * _cellSize.width, static_cast<float>(rows()) * _cellSize.height));
}

Point CellGrid::startOffset() const {
  return fillOrder() == FillOrder::TopDown ? Point(0, minOffset().y) : Point::Zero;
}

Rect CellGrid::cellFrame(int index) const {
  if (index < 0 || index >= cellCount()) return Rect::Zero;
  // With 3 columns, index 7 is row 2, column 1. Top-down in a container 40 high with cells 10
  // high, its y is 40 - 30 = 10.
  int row = index / _columns, column = index % _columns;
  float x = static_cast<float>(column) * _cellSize.width;
  float y = fillOrder() == FillOrder::TopDown
                ? container()->contentSize().height - static_cast<float>(row + 1) * _cellSize.height
                : static_cast<float>(row) * _cellSize.height;
  return Rect(x, y, _cellSize.width, _cellSize.height);
}

}  // namespace engine
