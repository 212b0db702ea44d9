/*
 * Feeds the borrow screen's list from the hero indexes of a tab and passes a tapped row to the
 * screen.
 */
#include "modes/tower/GAFriendListDelegate.h"

#include "modes/boss/RankCellSlot.h"
#include "modes/tower/GAInviteFriendCell.h"
#include "modes/tower/GAInviteFriendsLayer.h"
#include "modes/tower/GeocentricAdventureScene.h"

int GAFriendListDelegate::cellCount(engine::CellList*) { return _owner ? static_cast<int>(indexes().size()) : 0; }

engine::ListCell* GAFriendListDelegate::cellAt(engine::CellList* list, int index) {
  GAInviteFriendCell* row = nullptr;
  engine::ListCell* cell = rank_cell_slot::cellWith(list, &row);
  // A position outside the list still returns a cell, but unfilled and untagged here.
  if (!_owner || index < 0 || static_cast<std::size_t>(index) >= indexes().size()) return cell;
  const int heroIndex = indexes()[static_cast<std::size_t>(index)];
  if (row) row->setInfo(GeocentricAdventureScene::getFriendValueByIndex(heroIndex));
  // The tag carries the hero's index, so touched needs no row position.
  cell->setTag(heroIndex);
  return cell;
}

void GAFriendListDelegate::touched(engine::CellList*, engine::ListCell* cell) {
  if (_owner && cell) _owner->pick(cell->tag());
}
