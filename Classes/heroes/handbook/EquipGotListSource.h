#pragma once

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class EquipBookPrototype;
class EquipHandbookDetailLayer;

// Where the equipment page's piece is found: one row per (way, value) pair of its handbook row.
class EquipGotListSource : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kCellWidth = 550.0f;
  static constexpr float kCellHeight = 130.0f;
  static constexpr float kCellScale = 0.97f;

  // Not owned.
  void setOwner(EquipHandbookDetailLayer* owner) { _owner = owner; }
  // Not owned; null for a piece without a handbook row.
  void setEquipBookPrototype(const EquipBookPrototype* row) { _row = row; }
  const EquipBookPrototype* getEquipBookPrototype() const { return _row; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 private:
  EquipHandbookDetailLayer* _owner = nullptr;
  const EquipBookPrototype* _row = nullptr;
};
