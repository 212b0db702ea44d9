/*
 * Loads the pickup layout and fills its panel from the dropped item. Two display forms share the
 * panel, a sprite for ordinary items and a piece cell for pieces; one is hidden and the other
 * shown and filled. Nodes are found by their tags, and a missing icon or cell is skipped.
 */
#include "runtime/DroppedItemConfirmDialog.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/PiecePrototype.h"
#include "engine/base/Log.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"
#include "runtime/PieceIconCell.h"

namespace {

void showIcon(engine::Sprite* icon, const GenericItem& item) {
  icon->setVisible(true);
  icon->setTexture(item.getIconTexture());
  if (auto* rarity = requireNode<HeroRarity>(icon->childByTag(4))) rarity->setRatity(item.getRarity());
}

void showPiece(PieceIconCell* cell, int pieceId) {
  cell->setVisible(true);
  if (const PiecePrototype* piece = DBTableBase<PiecePrototype, int>::findByID(pieceId))
    cell->setContent(piece);
  else
    engine::Log::logf(engine::LogLevel::Warn, "game", "DroppedItemConfirmDialog: no piece %d", pieceId);
}

}  // namespace

ConfirmDialog* DroppedItemConfirmDialog::create(const GenericItem* item, int count) {
  auto* dialog = dynamic_cast<ConfirmDialog*>(
      loadCCB("CCBPublish/CCB/PickupItem2.ccbi", "ConfirmDialog", ConfirmDialogBuilderLoader::loader()));
  if (!dialog) return nullptr;
  engine::Node* panel = nodeByTagPath(dialog, {1, 1, 1});
  // Without an item the dialog still comes back, with the texts of the layout.
  if (!panel || !item) return dialog;
  auto* icon = requireNode<engine::Sprite>(panel->childByTag(1));
  auto* cell = requireNode<PieceIconCell>(panel->childByTag(6));
  if (!item->isPiece()) {
    // Both nodes are set in either case, so the result does not depend on which one the layout
    // leaves visible.
    if (cell) cell->setVisible(false);
    if (icon) showIcon(icon, *item);
  } else {
    if (icon) icon->setVisible(false);
    if (cell) showPiece(cell, item->getItemId());
  }
  setLabelText(panel->childByTag(3), "X" + itostr(count));
  setLabelText(panel->childByTag(2), item->getLocalizedName());
  setLabelText(panel->childByTag(5), item->getLocalizedDesc());
  return dialog;
}
