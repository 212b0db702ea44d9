/*
 * Feeds the list from the shared search helper: the row count is the helper's window size, and a
 * cell's index is a window index that SearchCell resolves to a result.
 */
#include "social/SearchTableViewDelegate.h"

#include "social/PlayerSearchHelper.h"
#include "social/SearchCell.h"

int SearchTableViewDelegate::cellCount(engine::CellList*) { return PlayerSearchHelper::share()->sizeOfSearchPlayers(); }

engine::Size SearchTableViewDelegate::cellSize(engine::CellList*) {
  // Measured on a row without an owner, as only its size is read.
  return rowSizeOf(std::function<SearchCell*()>([] { return SearchCell::make(nullptr); }));
}

engine::ListCell* SearchTableViewDelegate::cellAt(engine::CellList* list, int index) {
  SearchCell* row = nullptr;
  FriendScene* screen = owner();
  engine::ListCell* cell =
      cellWithRow(list, std::function<SearchCell*()>([screen] { return SearchCell::make(screen); }), &row);
  if (row) row->updateUI(index);
  return cell;
}
