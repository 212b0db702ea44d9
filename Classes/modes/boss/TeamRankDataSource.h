#pragma once

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class CombatRankTeamModel;

// The team ranking's rows; the model is not owned (the ranking screen holds both).
class TeamRankDataSource : public engine::CellSource {
 public:
  void setModel(const CombatRankTeamModel* model) { _model = model; }
  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 private:
  const CombatRankTeamModel* _model = nullptr;
};
