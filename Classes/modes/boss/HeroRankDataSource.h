#pragma once

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class CombatRankHeroModel;

// The hero ranking's rows; the model is not owned (the ranking screen holds both).
class HeroRankDataSource : public engine::CellSource {
 public:
  void setModel(const CombatRankHeroModel* model) { _model = model; }
  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 private:
  const CombatRankHeroModel* _model = nullptr;
};
