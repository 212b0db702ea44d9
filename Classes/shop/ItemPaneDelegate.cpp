/*
 * Feeds a cell list with the shop rows of one seat range. refill copies the matching rows and
 * sorts them, and the list callbacks then work from that copy, so a changed table shows only after
 * another refill.
 */
#include "shop/ItemPaneDelegate.h"

#include <algorithm>

#include "data/DBTableBase.h"
#include "engine/ui/ListCell.h"
#include "shop/ShopLayout.h"
#include "shop/StoreItem.h"

void ItemPaneDelegate::refill() {
  _rows.clear();
  for (int id : DBTableBase<StorePrototype, int>::getKeyList()) {
    const StorePrototype* row = DBTableBase<StorePrototype, int>::findByID(id);
    if (row && row->seat >= _firstSeat && row->seat <= _lastSeat) _rows.push_back(*row);
  }
  // The stable sort keeps rows of equal seat in the order the table gave them.
  std::stable_sort(_rows.begin(), _rows.end(),
                   [](const StorePrototype& a, const StorePrototype& b) { return a.seat < b.seat; });
}

int ItemPaneDelegate::cellCount(engine::CellList*) { return static_cast<int>(_rows.size()); }

engine::Size ItemPaneDelegate::cellSize(engine::CellList*) {
  // A sample item with a default row and no scene is built just to be measured.
  return shop_layout::measuredOnce<StoreItem>([] { return StoreItem::make(StorePrototype(), nullptr); });
}

engine::ListCell* ItemPaneDelegate::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // A reused cell still holds the item of its former row, which must go before the new one is
  // added.
  cell->removeAllChildren(true);
  if (index < 0 || index >= static_cast<int>(_rows.size())) return cell;
  if (StoreItem* item = StoreItem::make(_rows[static_cast<std::size_t>(index)], _scene)) {
    item->setTag(shop_layout::kCellItemTag);
    cell->addChild(item);
  }
  return cell;
}
