#pragma once

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class EquipHandbookDetailLayer;

// The pieces the equipment page's piece is a material for, highest rarity first; a touch shows that piece.
class EquipTargetDataSource : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kCellSide = 90.0f;
  static constexpr float kCellScale = 0.6f;

  // Not owned.
  void setOwner(EquipHandbookDetailLayer* owner) { _owner = owner; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

 private:
  EquipHandbookDetailLayer* _owner = nullptr;
};
