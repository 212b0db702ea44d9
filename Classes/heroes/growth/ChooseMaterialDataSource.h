#pragma once

#include <vector>

#include "data/Card.h"
#include "engine/ui/CellSource.h"

class HeroAdvanceScene;

// The advance screen's material grid: the crystal cell first, then the heroes the target's advance row accepts,
// the target itself left out.
class ChooseMaterialDataSource : public engine::CellSource, public engine::CellListener {
 public:
  explicit ChooseMaterialDataSource(HeroAdvanceScene* screen) : _screen(screen) {}

  void updateData();
  const std::vector<Card>& cards() const { return _cards; }
  // The crystals left after the slots that hold one.
  int crystalsLeft() const;
  bool crystalMasked() const;

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;
  // The touch rule of cell `index` (0 is the crystal).
  void touchIndex(int index);

 private:
  HeroAdvanceScene* _screen;  // not retained: the screen owns this source
  std::vector<Card> _cards;
};
