/*
 * Feeds the privileges table from a copy of the VIP rows. The copy is empty until updateItems
 * runs, so that call must come before the list asks for its count, and again whenever the rows
 * should be refreshed.
 */
#include "shop/VipPaneDelegate.h"

#include "engine/ui/ListCell.h"
#include "shop/ShopLayout.h"
#include "shop/VipItem.h"
#include "shop/VipProgress.h"

void VipPaneDelegate::updateItems() { _rows = VipProgress::levelRows(); }

int VipPaneDelegate::cellCount(engine::CellList*) { return static_cast<int>(_rows.size()); }

engine::Size VipPaneDelegate::cellSize(engine::CellList*) {
  return shop_layout::measuredOnce<VipItem>([] { return VipItem::make(); });
}

engine::ListCell* VipPaneDelegate::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // An index outside the copy still gets a cell, without filling it, so the list is not handed
  // null.
  if (index < 0 || index >= static_cast<int>(_rows.size())) return cell;
  VipItem* item = shop_layout::itemInCell<VipItem>(cell, [] { return VipItem::make(); });
  if (!item) return cell;
  item->updateUI(_rows[static_cast<std::size_t>(index)]);
  cell->setScale(kCellScale);
  return cell;
}
