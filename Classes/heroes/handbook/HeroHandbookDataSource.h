#pragma once

#include <array>
#include <vector>

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class HandbookScene;

// The four lists of the hero handbook grid.
struct ECardFilters {
  enum Enum : int { All = 0, Type1 = 1, Type2 = 2, Type3 = 3 };
};

// The hero handbook grid's rows: list 0 every hero type of the handbook table in ascending id, lists 1 to 3 the
// types of that table type. A touch opens the type's page.
class HeroHandbookDataSource : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kCellSide = 138.75f;

  // Filled from the loaded handbook table.
  HeroHandbookDataSource();
  // Not owned.
  void setOwner(HandbookScene* owner) { _owner = owner; }
  void setFilter(ECardFilters::Enum filter);
  // List 0: every hero type.
  const std::vector<int>& getFiters() const { return _lists[0]; }
  const std::vector<int>& selected() const { return _lists[static_cast<std::size_t>(_filter)]; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

 private:
  std::array<std::vector<int>, 4> _lists;
  int _filter = ECardFilters::All;
  HandbookScene* _owner = nullptr;
};
