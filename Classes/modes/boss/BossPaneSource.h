#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class DungeonModel;

// A pane of the world boss fight screen: a vertical list filled from the top over the model, whose rows are a
// fresh read of one cell layout with the labels under its child 1 (tags 1 onward) filled.
class BossPaneSource : public engine::CellSource {
 public:
  explicit BossPaneSource(const char* cellLayout) : _cellLayout(cellLayout) {}

  // A list of the size at the holder's origin, anchored at its lower-left corner. The model is not retained:
  // the screen holds both.
  engine::CellList* createTable(DungeonModel* model, const engine::Size& size);
  // The cell layout root's content size, read once.
  engine::Size cellSize(engine::CellList* list) override;

 protected:
  engine::ListCell* row(engine::CellList* list, const std::vector<std::string>& texts);
  DungeonModel* _model = nullptr;

 private:
  const char* _cellLayout;
  engine::Size _rowSize;
  bool _sized = false;
};
