/*
 * Builds the level-complete dialog by loading its layout and filling the labels, found by tag
 * path, from the last reply's drop and the win and loss counts.
 */
#include "modes/explore/LevelCompleteWithWinRate.h"

#include <string>

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/GenericItem.h"
#include "data/PiecePrototype.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"
#include "runtime/PieceIconCell.h"

namespace {

// A reply without a drop, or a missing or non-integer entry, counts as 0, so the dialog still
// opens.
int dropNumber(const PvEServerResponse& reply, const char* key) {
  if (!reply.isObject() || !reply["drop"].isObject()) return 0;
  const Json::Value& v = reply["drop"][key];
  return v.isInt() ? v.asInt() : 0;
}

// A label that the layout may lack: it shows the number when it is there.
void showNumber(engine::Node* root, std::initializer_list<int> path, int value) {
  engine::Node* node = root;
  for (int tag : path) node = node ? node->childByTag(tag) : nullptr;
  if (node) setLabelText(node, std::to_string(value));
}

// Fills the icon, name and piece cell, skipping parts the layout lacks. A count of 3 gives the
// name followed by X3, while a count of 1 gives the name alone. The piece cell is hidden for an
// item that is not a piece.
void showItem(engine::Node* group, const GenericItem* item, int count) {
  if (!group) return;
  if (auto* icon = dynamic_cast<engine::Sprite*>(group->childByTag(1))) {
    icon->setTexture(item->getIconTexture());
    if (auto* rarity = dynamic_cast<HeroRarity*>(icon->childByTag(1))) rarity->setRatity(item->getRarity());
  }
  std::string name = item->getLocalizedName();
  if (count >= 2) name += " X" + std::to_string(count);
  if (engine::Node* label = group->childByTag(2)) setLabelText(label, name);
  if (auto* piece = dynamic_cast<PieceIconCell*>(group->childByTag(3))) {
    const auto* asPiece = dynamic_cast<const PiecePrototype*>(item);
    piece->setVisible(asPiece != nullptr);
    if (asPiece) piece->setContent(asPiece);
  }
}

}  // namespace

// Rounds down: 2 wins and 1 loss give 66.67, shown as 66. No battles give 0 and avoid dividing by
// zero; adding as double keeps large counts from overflowing.
int LevelCompleteWithWinRate::winPercentage(int wins, int losses) {
  double battles = static_cast<double>(wins) + losses;
  return battles == 0 ? 0 : static_cast<int>(wins * 100.0 / battles);
}

ConfirmDialog* LevelCompleteWithWinRate::create(int wins, int losses, const PvEServerResponse& reply) {
  auto* dialog = dynamic_cast<ConfirmDialog*>(loadCCB(kLayout));
  if (!dialog) return nullptr;
  const Json::Value& drop = reply.isObject() ? reply["drop"] : Json::Value::nullSingleton();
  PvEServerResponse::ItemList items = reply.getItemsFromJson(drop, false);
  // Only the first dropped item has a place in the layout; with none, the group stays as loaded.
  if (!items.empty()) showItem(nodeByTagPath(dialog, {1, 1, 2, 4}), items.front().first, items.front().second);
  showNumber(dialog, {1, 1, 1, 1, 1}, dropNumber(reply, "exp"));
  showNumber(dialog, {1, 1, 1, 2, 1}, dropNumber(reply, "gold"));
  showNumber(dialog, {1, 1, 2, 1, 1}, winPercentage(wins, losses));
  showNumber(dialog, {1, 1, 2, 3, 1}, dropNumber(reply, "rateExp"));
  showNumber(dialog, {1, 1, 2, 2, 1}, dropNumber(reply, "rateGold"));
  return dialog;
}
