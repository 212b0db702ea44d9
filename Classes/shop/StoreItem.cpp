/*
 * Builds one shop row from its layout and fills it from the store row, the goods table, the
 * player's VIP level and the quota counters. make loads the node, copies the row in and then calls
 * updateUI. The buy button reaches buyClicked through bindButton, and the scene takes over from
 * there with the row.
 */
#include "shop/StoreItem.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/User.h"
#include "shop/ShopLayout.h"
#include "shop/StoreQuota.h"
#include "shop/StoreScene.h"

namespace {

constexpr int kQuotaLabelTag = 1;

}  // namespace

StoreItem* StoreItem::create() { return engine::makeAutoreleased<StoreItem>(); }

StoreItem::StoreItem() {
  // bindMember finds these pointers by name, so each string must equal the name the layout uses.
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_cost", &_cost);
  _members.add("_vipHint", &_vipHint);
  _members.add("_vipLevel", &_vipLevel);
  _members.add("_icon", &_icon);
  _members.add("_buyButton", &_buyButton);
  _members.add("_consumeUnit", &_consumeUnit);
  _members.add("_buyQuotaReachedNode", &_buyQuotaReachedNode);
  _members.add("_buyQuotaLeftNode", &_buyQuotaLeftNode);
}

StoreItem* StoreItem::make(const StorePrototype& row, StoreScene* scene) {
  auto* item = dynamic_cast<StoreItem*>(loadCCB(kLayout, "StoreItem", StoreItemBuilderLoader::loader()));
  if (!item) return nullptr;
  // The row has to be in place before updateUI, which reads goods, price and quota from it.
  item->_row = row;
  item->_scene = scene;
  item->updateUI();
  return item;
}

void StoreItem::updateUI() {
  const ItemPrototype* goods = DBTableBase<ItemPrototype, int>::findByID(_row.item);
  if (!goods) return;
  int vip = User::Self()->vipLevel;
  if (_name) setLabelText(_name, goods->getLocalizedName());
  if (_desc) setLabelText(_desc, goods->getLocalizedDesc());
  if (_icon) {
    if (engine::Texture* icon = goods->getIconTexture()) _icon->setTexture(icon);
  }
  if (_cost) setLabelText(_cost, std::to_string(_row.price));
  if (_vipLevel) setLabelText(_vipLevel, std::to_string(_row.viplv));
  // Reaching the level is enough: with viplv 3, a level 2 player is locked out and a level 3
  // player is not.
  bool locked = vip < _row.viplv;
  shop_layout::show(_vipHint, locked);
  shop_layout::show(_vipLevel, locked);
  bool canBuy = !locked;
  // A locked row skips the quota branch, so it shows the base price and neither quota node.
  bool limited = !locked && StoreQuota::isLimited(_row);
  if (limited) {
    int left = StoreQuota::left(_row);
    // Replaces the base price written above. With price 100, limitsaleadd 20, a quota of 3 and 2
    // bought, the label reads 140 and 1 is left; after the third purchase left is 0 and the button
    // goes off.
    if (_cost) setLabelText(_cost, std::to_string(StoreQuota::unitPrice(_row)));
    shop_layout::show(_buyQuotaLeftNode, left >= 1);
    if (_buyQuotaLeftNode && left >= 1)
      setLabelText(_buyQuotaLeftNode->childByTag(kQuotaLabelTag), std::to_string(left));
    shop_layout::show(_buyQuotaReachedNode, left < 1);
    canBuy = left >= 1;
  } else {
    shop_layout::show(_buyQuotaLeftNode, false);
    shop_layout::show(_buyQuotaReachedNode, false);
  }
  if (_buyButton) _buyButton->setEnabled(canBuy);
  shop_layout::showOnlyChild(_consumeUnit, _row.currencyType);
}

void StoreItem::buyClicked(engine::Node*, int) {
  if (_scene) _scene->buyClicked(_row);
}

bool StoreItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::ButtonHandler StoreItem::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "buyClicked") return {};
  return [this](engine::Node* sender, int events) { buyClicked(sender, events); };
}
