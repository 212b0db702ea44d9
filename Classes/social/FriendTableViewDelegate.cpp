/*
 * Feeds the list from the shared mutual-friend list, asking for the count anew on each call. One
 * factory serves both the size measurement and the rows, and a touch is passed to the owning
 * screen as a row index.
 */
#include "social/FriendTableViewDelegate.h"

#include "social/FriendCell.h"
#include "social/FriendScene.h"
#include "social/FriendsModel.h"

namespace {

const std::function<FriendCell*()> kMake = [] { return FriendCell::make(); };

}  // namespace

int FriendTableViewDelegate::cellCount(engine::CellList*) { return FriendsModel::share()->friends().count(); }

engine::Size FriendTableViewDelegate::cellSize(engine::CellList*) { return rowSizeOf(kMake); }

engine::ListCell* FriendTableViewDelegate::cellAt(engine::CellList* list, int index) {
  FriendCell* row = nullptr;
  engine::ListCell* cell = cellWithRow(list, kMake, &row);
  // Without a row the cell is still returned, just not filled.
  if (row) row->updateUI(index);
  return cell;
}

void FriendTableViewDelegate::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell && owner()) owner()->onFriendRowTouched(cell->index());
}
