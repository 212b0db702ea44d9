#pragma once

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class CardCategoryPrototype;
class HeroHandbookDetailLayer;

// Where the hero page's type is found: one row per (way, value) pair of its handbook row.
class HeroGotListSource : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kCellWidth = 560.0f;
  static constexpr float kCellHeight = 130.0f;
  static constexpr float kCellScale = 1.02f;

  // Not owned.
  void setOwner(HeroHandbookDetailLayer* owner) { _owner = owner; }
  // Not owned; null for a type without a handbook row.
  void setCardCategoryPrototype(const CardCategoryPrototype* row) { _row = row; }
  const CardCategoryPrototype* getCardCategoryPrototype() const { return _row; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 private:
  HeroHandbookDetailLayer* _owner = nullptr;
  const CardCategoryPrototype* _row = nullptr;
};
