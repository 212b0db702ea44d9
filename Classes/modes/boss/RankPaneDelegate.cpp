/*
 * Feeds the damage ranking pane from the model's battleScores, in the order the model holds them.
 */
#include "modes/boss/RankPaneDelegate.h"

#include <string>

#include "modes/boss/DungeonModel.h"

int RankPaneDelegate::cellCount(engine::CellList*) {
  return _model ? static_cast<int>(_model->battleScores.size()) : 0;
}

engine::ListCell* RankPaneDelegate::cellAt(engine::CellList* list, int index) {
  std::vector<std::string> texts;
  if (_model && index >= 0 && static_cast<std::size_t>(index) < _model->battleScores.size()) {
    const BossFightScore& s = _model->battleScores[static_cast<std::size_t>(index)];
    // The texts are ordered rank, name, score; an index out of range leaves the list empty.
    texts = {std::to_string(s.rank), s.name, std::to_string(s.score)};
  }
  return row(list, texts);
}
