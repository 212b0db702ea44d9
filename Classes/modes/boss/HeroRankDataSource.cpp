/*
 * Feeds the hero ranking list from the model's rows, reusing dequeued cells through
 * rank_cell_slot; without a model the list is empty.
 */
#include "modes/boss/HeroRankDataSource.h"

#include "data/User.h"
#include "modes/boss/CombatRankHeroCell.h"
#include "modes/boss/CombatRankHeroModel.h"
#include "modes/boss/RankCellSlot.h"

int HeroRankDataSource::cellCount(engine::CellList*) { return _model ? static_cast<int>(_model->rows.size()) : 0; }

engine::Size HeroRankDataSource::cellSize(engine::CellList*) { return rank_cell_slot::rowSize<CombatRankHeroCell>(); }

engine::ListCell* HeroRankDataSource::cellAt(engine::CellList* list, int index) {
  CombatRankHeroCell* row = nullptr;
  engine::ListCell* cell = rank_cell_slot::cellWith(list, &row);
  // The row is null when none could be made, and a stale index may lie past the rows; either way
  // the cell is returned unfilled.
  if (row && _model && index >= 0 && static_cast<std::size_t>(index) < _model->rows.size()) {
    const CombatRankHeroInfo& info = _model->rows[static_cast<std::size_t>(index)];
    // The player's own row is recognised by role id.
    row->fillCell(info, info.roleId == User::Self()->roleId);
  }
  return cell;
}
