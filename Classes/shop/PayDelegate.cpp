/*
 * Feeds the recharge grid from the scene's offers and turns a touch on a cell into PayItem::buy(),
 * which reports back to the scene.
 */
#include "shop/PayDelegate.h"

#include "engine/ui/ListCell.h"
#include "shop/PayChannel.h"
#include "shop/PayItem.h"
#include "shop/PayScene.h"
#include "shop/ShopLayout.h"

namespace {

// Null for a null cell and for one that holds no PayItem under the item tag.
PayItem* itemOf(engine::ListCell* cell) {
  return cell ? dynamic_cast<PayItem*>(cell->childByTag(shop_layout::kCellItemTag)) : nullptr;
}

}  // namespace

int PayDelegate::cellCount(engine::CellList*) {
  return PayChannel::paysOnChannelPage() ? 0 : static_cast<int>(_scene->offers().size());
}

engine::Size PayDelegate::cellSize(engine::CellList*) {
  return shop_layout::measuredOnce<PayItem>([] { return PayItem::make(); });
}

engine::ListCell* PayDelegate::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  const auto& offers = _scene->offers();
  // The index is checked before the offers are read; outside them the cell goes back without being
  // updated.
  if (index < 0 || index >= static_cast<int>(offers.size())) return cell;
  PayItem* item = shop_layout::itemInCell<PayItem>(cell, [] { return PayItem::make(); });
  if (!item) return cell;
  item->setDelegate(_scene);
  // A reused cell may still have the highlight scale, so it is reset before drawing.
  item->setScale(1.0f);
  item->updateUI(offers[static_cast<std::size_t>(index)]);
  return cell;
}

void PayDelegate::touched(engine::CellList*, engine::ListCell* cell) {
  if (PayItem* item = itemOf(cell)) item->buy();
}

void PayDelegate::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (PayItem* item = itemOf(cell)) item->setScale(kHighlightScale);
}

void PayDelegate::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (PayItem* item = itemOf(cell)) item->setScale(1.0f);
}
