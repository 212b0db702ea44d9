/*
 * Draws one recharge offer from a copied row, the player's limits and the server's time. The
 * layout loader fills the node pointers through bindMember(), and updateUI() then sets every label
 * and mark for one of three cases: ordinary, one-time or monthly card. buy() hands the copied row
 * to the scene set as delegate.
 */
#include "shop/PayItem.h"

#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "net/HttpHost.h"
#include "shop/PayChannel.h"
#include "shop/PayScene.h"
#include "shop/ShopLayout.h"
#include "shop/ShopPrice.h"

namespace {

constexpr int kOrdinaryOffer = 0;
constexpr int kDaySeconds = 86400;

// Every type other than the ordinary one and the monthly card can be bought once.
bool isOneTime(int type) { return type != kOrdinaryOffer && type != PayScene::kMonthlyCardType; }

}  // namespace

PayItem* PayItem::create() { return engine::makeAutoreleased<PayItem>(); }

PayItem::PayItem() {
  // These names are the keys bindMember() looks up, so they must match the names used in the
  // layout.
  _members.add("_imgs", &_imgs);
  _members.add("_price", &_price);
  _members.add("_gemNum", &_gemNum);
  _members.add("_freeGemNum", &_freeGemNum);
  _members.add("_RMBIcon", &_RMBIcon);
  _members.add("_91DouIcon", &_91DouIcon);
  _members.add("_recommendLabel", &_recommendLabel);
  _members.add("_boughtLabel", &_boughtLabel);
  _members.add("_notBoughtLabel", &_notBoughtLabel);
  _members.add("_diamondHeaderNode", &_diamondHeaderNode);
  _members.add("_monthCardNode", &_monthCardNode);
  _members.add("_cardBoughtLabel", &_cardBoughtLabel);
  _members.add("_cardNotBoughtLabel", &_cardNotBoughtLabel);
  _members.add("_cardValidDaysNum", &_cardValidDaysNum);
  _members.add("_monthCardTitleLabel", &_monthCardTitleLabel);
}

PayItem* PayItem::make() { return dynamic_cast<PayItem*>(loadCCB(kLayout, "PayItem", PayItemBuilderLoader::loader())); }

PayItem* PayItem::make(const PayPrototype& row, PayScene* scene) {
  PayItem* item = make();
  if (!item) return nullptr;
  item->setDelegate(scene);
  item->updateUI(row);
  return item;
}

void PayItem::showPicture(int id) {
  if (!_imgs) return;
  int pictures = static_cast<int>(_imgs->children().size());
  // An id above the number of pictures falls back to the last: with 6 pictures, id 9 selects 6.
  shop_layout::showOnlyChild(_imgs, id > pictures ? pictures : id);
}

void PayItem::updateUI(const PayPrototype& row) {
  // The copy is what buy() sends later, so the purchase matches the offer drawn here.
  _row = row;
  const User* user = User::Self();
  bool oneTime = isOneTime(row.type);
  bool bought = oneTime && user->getLimits(row.type) > 0;
  bool card = row.type == PayScene::kMonthlyCardType;

  shop_layout::show(_RMBIcon, false);
  shop_layout::show(_91DouIcon, false);
  // The store's own price text wins; only without it is the discounted price formatted for the
  // channel.
  if (_price)
    setLabelText(_price, !row.storePriceText.empty()
                             ? row.storePriceText
                             : PayChannel::priceText(shop_price::discounted(row.money, row.discount)));
  if (_freeGemNum) setLabelText(_freeGemNum, std::to_string(row.present));
  showPicture(row.id);
  // A one-time offer not yet bought is marked as doubled: 300 coins read "300*2" before the
  // purchase and "300" after it.
  if (_gemNum) setLabelText(_gemNum, std::to_string(row.coin) + (oneTime && !bought ? "*2" : ""));
  // The monthly card never counts as bought here, so it keeps the recommended mark.
  shop_layout::show(_recommendLabel, row.type != kOrdinaryOffer && !bought);
  shop_layout::show(_monthCardNode, card);
  shop_layout::show(_diamondHeaderNode, !card);
  shop_layout::show(_boughtLabel, false);
  shop_layout::show(_notBoughtLabel, oneTime && !bought);

  // The cast makes the subtraction 64-bit; a result of zero or less means the card has run out.
  long long left = static_cast<long long>(user->monthVipTime) - HttpHost::Host()->getServerTimeSec();
  bool valid = card && left > 0;
  shop_layout::show(_cardBoughtLabel, valid);
  shop_layout::show(_cardValidDaysNum, valid);
  shop_layout::show(_cardNotBoughtLabel, card && !valid);
  if (card) {
    // Whole days only: 90000 seconds left read 1, and the last day reads 0 while the card is still
    // valid.
    if (_cardValidDaysNum) setLabelText(_cardValidDaysNum, std::to_string(left / kDaySeconds));
    setMonthCardTitle(localizedString("recharge" + std::to_string(row.id)).c_str());
  }
}

void PayItem::setMonthCardTitle(const char* title) {
  if (_monthCardTitleLabel) setLabelText(_monthCardTitleLabel, title ? title : "");
}

void PayItem::buy() {
  if (_scene) _scene->buyClicked(_row);
}

bool PayItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
