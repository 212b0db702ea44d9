#pragma once

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class PayScene;

// The recharge offers grid: one PayItem per offer row of its scene; a touch buys at once (no confirmation), a
// highlighted offer grows to 1.1. Empty on the channels that pay through their own page.
class PayDelegate : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kHighlightScale = 1.1f;

  // The scene is not retained: it owns this source.
  explicit PayDelegate(PayScene* scene) : _scene(scene) {}

  int cellCount(engine::CellList* list) override;
  // One offer's content size, measured once for the process.
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

 private:
  PayScene* _scene;
};
