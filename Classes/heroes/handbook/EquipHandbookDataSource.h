#pragma once

#include <array>
#include <vector>

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class HandbookScene;

// The four lists of the equipment handbook grid; the same values as the hero filters, and no list of all.
struct EEquipFilters {
  enum Enum : int { Type1 = 0, Type2 = 1, Type3 = 2, Type4 = 3 };
};

// The equipment handbook grid's rows: list k holds the pieces of the handbook table whose type is k + 1, in
// ascending id. A touch opens the piece's page.
class EquipHandbookDataSource : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kCellSide = 138.75f;
  static constexpr float kCellScale = 0.82f;

  // Filled from the loaded equipment handbook table.
  EquipHandbookDataSource();
  // Not owned.
  void setOwner(HandbookScene* owner) { _owner = owner; }
  void setFilter(EEquipFilters::Enum filter);
  const std::vector<int>& list(int filter) const { return _lists[static_cast<std::size_t>(filter)]; }
  const std::vector<int>& selected() const { return _lists[static_cast<std::size_t>(_filter)]; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

 private:
  std::array<std::vector<int>, 4> _lists;
  int _filter = EEquipFilters::Type1;
  HandbookScene* _owner = nullptr;
};
