#pragma once

#include <vector>

#include "data/VipPrototype.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

// The recharge screen's VIP privileges table: one VipItem per VIP level above 0, ascending; every cell scaled to
// 0.99. Touches do nothing.
class VipPaneDelegate : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kCellScale = 0.99f;

  // Reads the VIP rows again.
  void updateItems();
  const std::vector<VipPrototype>& rows() const { return _rows; }

  int cellCount(engine::CellList* list) override;
  // One row's content size, measured once for the process.
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 private:
  std::vector<VipPrototype> _rows;
};
