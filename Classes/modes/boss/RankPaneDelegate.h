#pragma once

#include "modes/boss/BossPaneSource.h"

// The damage ranking of the world boss fight screen, by rank.
class RankPaneDelegate : public BossPaneSource {
 public:
  static constexpr const char* kCellLayout = "CCBPublish/CCB/DungeonBoss_Rank.ccbi";

  RankPaneDelegate() : BossPaneSource(kCellLayout) {}
  int cellCount(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
};
