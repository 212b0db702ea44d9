/*
 * Feeds the fight message pane straight from the model's deque, so index 0 is the newest message.
 */
#include "modes/boss/InfoPaneDelegate.h"

#include "modes/boss/DungeonModel.h"

int InfoPaneDelegate::cellCount(engine::CellList*) {
  return _model ? static_cast<int>(_model->battleMessages.size()) : 0;
}

engine::ListCell* InfoPaneDelegate::cellAt(engine::CellList* list, int index) {
  std::vector<std::string> texts;
  // An index outside the deque passes an empty text list to row().
  if (_model && index >= 0 && static_cast<std::size_t>(index) < _model->battleMessages.size())
    texts.push_back(_model->battleMessages[static_cast<std::size_t>(index)]);
  return row(list, texts);
}
