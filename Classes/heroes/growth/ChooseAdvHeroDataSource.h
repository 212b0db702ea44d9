#pragma once

#include <vector>

#include "data/Card.h"
#include "engine/ui/CellSource.h"

class HeroAdvanceScene;

// The advance screen's hero grid: the heroes that may advance (rarity 3 or less, with an advance row and at
// least its minimum level), in ascending uid.
class ChooseAdvHeroDataSource : public engine::CellSource, public engine::CellListener {
 public:
  explicit ChooseAdvHeroDataSource(HeroAdvanceScene* screen) : _screen(screen) {}

  void updateData();
  // Whether a hero may advance now.
  static bool isEligible(const Card& card);
  const std::vector<Card>& cards() const { return _cards; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

 private:
  HeroAdvanceScene* _screen;  // not retained: the screen owns this source
  std::vector<Card> _cards;
};
