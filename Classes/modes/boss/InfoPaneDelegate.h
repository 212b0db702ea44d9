#pragma once

#include "modes/boss/BossPaneSource.h"

// The other players' fight messages of the world boss fight screen, newest at the top.
class InfoPaneDelegate : public BossPaneSource {
 public:
  static constexpr const char* kCellLayout = "CCBPublish/CCB/DungeonBoss_DamageInfo.ccbi";

  InfoPaneDelegate() : BossPaneSource(kCellLayout) {}
  int cellCount(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
};
