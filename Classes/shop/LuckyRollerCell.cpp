/*
 * Shows one prize by choosing a group of nodes from the range its id falls in. setInfo hides the
 * four groups, fills the picture and rarity through showRow, and reveals the matching group with
 * its count through showGroup. The tip is separate: setTipDesc writes its text under a key built
 * from the same id, while showing and hiding it is left to the code that calls tip(). Nodes arrive
 * by name through bindMember, and a node the layout lacks stays null and is skipped.
 */
#include "shop/LuckyRollerCell.h"

#include "base/LoadCCB.h"
#include "data/GenericItem.h"
#include "data/L10NPrototype.h"
#include "engine/base/Log.h"
#include "engine/ui/Sprite.h"
#include "runtime/AnimationUtil.h"
#include "runtime/HeroRarity.h"
#include "runtime/PieceIconCell.h"
#include "shop/ShopLayout.h"

namespace {

constexpr std::uint8_t kEquipOpacity = 250;
constexpr std::uint8_t kRecipeOpacity = 200;
// Distance from a recipe id to the equipment id whose row is shown for it: 200123 becomes 400123.
constexpr int kRecipeToEquip = 200000;

bool within(int id, int lo, int hi) { return id >= lo && id <= hi; }

bool isCurrency(int id) { return id == 999996 || id == 999998 || id == 999999; }

// Icon and rarity of a row; nothing for an id no table holds.
void showRow(int id, engine::Sprite* icon, HeroRarity* rarity, std::uint8_t opacity = 255) {
  const GenericItem* row = GenericItem::getGenericItem(id);
  if (icon && row)
    if (engine::Texture* texture = row->getIconTexture()) icon->setTexture(texture);
  // Set on each call because equipment and recipes share one sprite, so a recipe's 200 must not
  // linger when the cell is refilled with equipment.
  if (icon) icon->setOpacity(opacity);
  if (rarity) rarity->setRatity(row ? row->getRarity() : ERarity::None);
}

}  // namespace

LuckyRollerCell* LuckyRollerCell::make() { return dynamic_cast<LuckyRollerCell*>(loadCCB(kLayout)); }

LuckyRollerCell* LuckyRollerCell::create() { return engine::makeAutoreleased<LuckyRollerCell>(); }

LuckyRollerCell::LuckyRollerCell() {
  _members.add("_equip", &_equip);
  _members.add("_equipIcon", &_equipIcon);
  _members.add("_equipRarity", &_equipRarity);
  _members.add("_equipNumberNode", &_equipNumberNode);
  _members.add("_equipNumber", &_equipNumber);
  _members.add("_item", &_item);
  _members.add("_itemIcon", &_itemIcon);
  _members.add("_itemNumberNode", &_itemNumberNode);
  _members.add("_itemNumber", &_itemNumber);
  _members.add("_piece", &_piece);
  _members.add("_pieceCell", &_pieceCell);
  _members.add("_pieceNumberNode", &_pieceNumberNode);
  _members.add("_pieceNumber", &_pieceNumber);
  _members.add("_hero", &_hero);
  _members.add("_heroIcon", &_heroIcon);
  _members.add("_heroRarity", &_heroRarity);
  _members.add("_heroNumberNode", &_heroNumberNode);
  _members.add("_heroNumber", &_heroNumber);
  _members.add("_tip", &_tip);
  _members.add("_button", &_button, true);
}

// For a count of one or less the number node is hidden and its label keeps its old text, which is
// then out of sight.
void LuckyRollerCell::showGroup(engine::Node* group, engine::Node* numberNode, engine::Node* number, int count) {
  shop_layout::show(group, true);
  shop_layout::show(numberNode, count > 1);
  if (count > 1 && number) setLabelText(number, std::to_string(count));
}

void LuckyRollerCell::setInfo(const int& itemId, const int& count) {
  // The cell can be refilled with a prize of another kind, so the groups all start hidden. An id
  // outside the ranges below leaves the cell empty.
  shop_layout::show(_equip, false);
  shop_layout::show(_item, false);
  shop_layout::show(_piece, false);
  shop_layout::show(_hero, false);
  int id = itemId;
  if (within(id, 400000, 499999)) {
    showRow(id, _equipIcon, _equipRarity, kEquipOpacity);
    showGroup(_equip, _equipNumberNode, _equipNumber, count);
  } else if (within(id, 200000, 299999)) {
    // The picture and rarity come from the equipment row, and the lower opacity sets a recipe
    // apart from the finished piece.
    showRow(id + kRecipeToEquip, _equipIcon, _equipRarity, kRecipeOpacity);
    showGroup(_equip, _equipNumberNode, _equipNumber, count);
  } else if (within(id, 180001, 189999)) {
    // This range lies inside 100000 to 199999, so it has to be tested before the item branch.
    // 180000 itself is left to the item branch.
    showRow(id, _heroIcon, nullptr);
    // showRow got no rarity node, so a rarity left by an earlier hero is cleared here.
    if (_heroRarity) _heroRarity->setRatity(ERarity::None);
    showGroup(_hero, _heroNumberNode, _heroNumber, count);
  } else if (within(id, 100000, 199999) || isCurrency(id)) {
    // The currency ids lie above the other ranges and are matched one by one.
    showRow(id, _itemIcon, nullptr);
    showGroup(_item, _itemNumberNode, _itemNumber, count);
  } else if (within(id, 300000, 399999)) {
    if (_pieceCell) _pieceCell->setContent(id);
    showGroup(_piece, _pieceNumberNode, _pieceNumber, count);
  } else if (within(id, 500000, 699999)) {
    showRow(id, _heroIcon, _heroRarity);
    showGroup(_hero, _heroNumberNode, _heroNumber, count);
  } else {
    engine::Log::logf(engine::LogLevel::Error, "game", "You give me a Wrong Type!!!");
  }
}

// Recipes, pieces and currencies fall through to "itemname" with their own id. Hero 512345 gives
// 812345, cut to 812300 by the integer division, plus one: "cardname812301".
std::string LuckyRollerCell::tipKey(int itemId) {
  if (within(itemId, 400000, 499999)) return "equipname" + std::to_string(itemId);
  // A hero's tip names the first skin of that hero.
  if (within(itemId, 500000, 599999)) return "cardname" + std::to_string((itemId + 300000) / 100 * 100 + 1);
  if (within(itemId, 600000, 699999)) return "npcname" + std::to_string(itemId);
  return "itemname" + std::to_string(itemId);
}

void LuckyRollerCell::setTipDesc(int itemId) {
  if (!_tip) return;
  if (engine::Node* label = _tip->childByTag(kTipLabelTag)) setLabelText(label, localizedString(tipKey(itemId)));
}

void LuckyRollerCell::setAnimation(const std::string& timeline) { playCCBAnimation(this, timeline.c_str()); }

engine::ActionBinder::TapHandler LuckyRollerCell::bindTap(engine::RefCounted*, const std::string&) { return {}; }

engine::ActionBinder::ButtonHandler LuckyRollerCell::bindButton(engine::RefCounted*, const std::string&) { return {}; }

bool LuckyRollerCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
