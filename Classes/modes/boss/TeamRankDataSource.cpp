/*
 * Feeds the team ranking list from the model's rows, reusing dequeued cells through
 * rank_cell_slot; without a model the list is empty.
 */
#include "modes/boss/TeamRankDataSource.h"

#include "modes/boss/CombatRankTeamCell.h"
#include "modes/boss/CombatRankTeamModel.h"
#include "modes/boss/RankCellSlot.h"

int TeamRankDataSource::cellCount(engine::CellList*) { return _model ? static_cast<int>(_model->rows.size()) : 0; }

engine::Size TeamRankDataSource::cellSize(engine::CellList*) { return rank_cell_slot::rowSize<CombatRankTeamCell>(); }

engine::ListCell* TeamRankDataSource::cellAt(engine::CellList* list, int index) {
  CombatRankTeamCell* row = nullptr;
  engine::ListCell* cell = rank_cell_slot::cellWith(list, &row);
  // The own team is marked by its index in the rows, the model's selfIndex, so the rows and that
  // index must change together.
  if (row && _model && index >= 0 && static_cast<std::size_t>(index) < _model->rows.size())
    row->fillCell(_model->rows[static_cast<std::size_t>(index)], index == _model->selfIndex);
  return cell;
}
