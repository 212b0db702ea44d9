/*
 * Runs one purchase from choosing a count to the server's reply. The step buttons go through
 * setCount, which redraws the cost, the quota and the enabled buttons; okClicked fixes the cost,
 * locks the dialog with _requesting and posts the order; recv unlocks it, merges the reply and
 * closes the dialog. Success, refusal and an unreadable reply all pass through finish, so the
 * completion runs in each case.
 */
#include "shop/StoreBuy.h"

#include <algorithm>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/net/HttpResult.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "net/ScreenServlet.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "shop/ShopLayout.h"
#include "shop/ShopPrice.h"
#include "shop/ShopReply.h"
#include "shop/StoreQuota.h"

namespace {

constexpr int kQuotaLabelTag = 1;
constexpr int kBigStep = 10;

GameManager* manager() { return GameManager::sharedGameManager(); }

void enable(engine::TapItem* item, bool on) {
  if (item) item->setEnabled(on);
}

}  // namespace

StoreBuy* StoreBuy::create() { return engine::makeAutoreleased<StoreBuy>(); }

StoreBuy::StoreBuy() {
  _members.add("_backButton", &_backButton);
  _members.add("_okButton", &_okButton);
  _members.add("_plus", &_plus);
  _members.add("_plus2", &_plus2);
  _members.add("_minus", &_minus);
  _members.add("_minus2", &_minus2);
  _members.add("_icon", &_icon);
  _members.add("_cost", &_cost);
  _members.add("_num", &_num);
  _members.add("_buyQuotaLeftNode", &_buyQuotaLeftNode);
  _members.add("_consumeUnit", &_consumeUnit);
}

StoreBuy* StoreBuy::make(const StorePrototype& row) {
  auto* dialog = dynamic_cast<StoreBuy*>(loadCCB(kLayout, "StoreBuy", StoreBuyBuilderLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_row = row;
  // Starting at zero and taking one step gives 1, or 0 when the limit is 0, and also draws the
  // dialog for the first time.
  dialog->_n = 0;
  dialog->plusClicked(nullptr);
  return dialog;
}

int StoreBuy::quotaLeft() const { return StoreQuota::left(_row); }

int StoreBuy::maxBuyNum() const {
  if (StoreQuota::isLimited(_row)) {
    int left = quotaLeft();
    // The smaller of quota and cap: 999 left gives 999, while 1000 left falls through to the same
    // 999.
    if (left < kMostAtOnce + 1) return left;
  }
  return kMostAtOnce;
}

int StoreBuy::calcCost() const {
  return shop_price::storeCost(_row.price, _row.limitsaleadd, StoreQuota::isLimited(_row), StoreQuota::bought(_row), _n,
                               _row.discount);
}

void StoreBuy::setCount(int n) {
  _n = n;
  updateUI();
}

void StoreBuy::plusClicked(engine::Node*) {
  int most = maxBuyNum();
  // The limit is asked again at each step, and a count already at or above it is set to it.
  setCount(_n < most ? _n + 1 : most);
}

void StoreBuy::plus2Clicked(engine::Node*) {
  int most = maxBuyNum();
  // Moves by ten only if the result stays within the limit: at most 999, a count of 989 goes to
  // 999, and 990 also stops at 999. With 5 left, a count of 1 goes to 5.
  setCount(_n + kBigStep - 1 < most ? _n + kBigStep : most);
}

void StoreBuy::minusClicked(engine::Node*) { setCount(std::max(0, _n - 1)); }

// Below ten the count drops to zero: 7 gives 0, 12 gives 2.
void StoreBuy::minus2Clicked(engine::Node*) { setCount(_n < kBigStep ? 0 : _n - kBigStep); }

void StoreBuy::updateUI() {
  if (_icon) {
    // If the item or its texture is missing, the layout's own picture stays.
    if (const ItemPrototype* goods = DBTableBase<ItemPrototype, int>::findByID(_row.item))
      if (engine::Texture* icon = goods->getIconTexture()) _icon->setTexture(icon);
  }
  int most = maxBuyNum();
  if (_cost) setLabelText(_cost, std::to_string(calcCost()));
  if (_num) setLabelText(_num, std::to_string(_n));
  // Zero units cannot be ordered, and a redraw during a request must not enable the button again.
  enable(_okButton, _n > 0 && !_requesting);
  enable(_plus, _n < most);
  enable(_plus2, _n < most);
  enable(_minus, _n > 0);
  enable(_minus2, _n > 0);
  if (StoreQuota::isLimited(_row)) {
    int left = quotaLeft();
    // The quota label is for limited rows with something left; at zero it hides and the step
    // buttons show the limit instead.
    shop_layout::show(_buyQuotaLeftNode, left >= 1);
    if (_buyQuotaLeftNode && left >= 1)
      setLabelText(_buyQuotaLeftNode->childByTag(kQuotaLabelTag), std::to_string(left));
  } else {
    shop_layout::show(_buyQuotaLeftNode, false);
  }
  // The unit's children are tagged by currency type, so the row's type picks the one to show.
  shop_layout::showOnlyChild(_consumeUnit, _row.currencyType);
}

void StoreBuy::okClicked(engine::Node*) {
  // Guards the order itself, since a second tap would otherwise send a second purchase.
  if (_requesting || _n <= 0) return;
  int cost = calcCost();
  // Only gems are checked before sending; for other currencies the server's answer decides.
  if (_row.currencyType == kGems && !manager()->checkGemIsEnough(cost)) return;
  // Kept because recv reports this amount after the user data has changed.
  _costSent = cost;
  _requesting = true;
  enable(_okButton, false);
  Json::Value request(Json::objectValue);
  request["id"] = _row.id;
  request["num"] = _n;
  manager()->showActivityIndicator(this);
  screen_servlet::post(
      kServlet, kServlet, screen_servlet::body(request), false, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
}

void StoreBuy::finish() {
  // The completion or the removal may release the last reference to the dialog, so it is held
  // until both have run.
  engine::Retained<StoreBuy> keep(this);
  onComplete();
  removeFromParent(true);
}

void StoreBuy::recv(engine::HttpService*, const engine::HttpResult& response) {
  // finish takes the dialog off its parent, yet _row and _costSent are read after it; this
  // reference keeps them alive to the end.
  engine::Retained<StoreBuy> keep(this);
  _requesting = false;
  manager()->hideActivityIndicator();
  Json::Value reply;
  // read has already told the player what went wrong, so the dialog just closes.
  if (!shop_reply::read(response, reply)) {
    finish();
    return;
  }
  // Runs before LoadFromJson, while the user still holds the values from before this reply. The
  // two calls come ahead of the code test, so data sent with a refusal is merged too.
  GameEventManager::shared()->checkUserData(reply, kEventReason);
  User::Self()->LoadFromJson(reply);
  if (screen_servlet::code(reply) != 0) {
    manager()->showMessageBox(shop_reply::refusalText(screen_servlet::desc(reply)));
    finish();
    return;
  }
  // Closed before the hint is made; the hint goes on the running scene and does not depend on this
  // dialog.
  finish();
  if (engine::Scene* running = engine::Stage::shared().running()) {
    if (HintDialog* hint = HintDialog::make(localizedString("error11"))) {
      running->addChild(hint);
      hint->show();
    }
  }
  engine::Notifier::shared().post(notification::kItemBought);
  // The cost the player agreed to: recomputed now it would count the units just bought.
  GameEventManager::shared()->onBuyItem(_row.item, _n, _costSent, _row.currencyType);
}

void StoreBuy::backClicked(engine::Node*) {
  // Closing is ignored while an order is out, so the reply still finds the dialog it has to
  // finish.
  if (_requesting) return;
  finish();
}

bool StoreBuy::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler StoreBuy::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  using Step = void (StoreBuy::*)(engine::Node*);
  const std::pair<const char*, Step> steps[] = {
      {"backClicked", &StoreBuy::backClicked},   {"okClicked", &StoreBuy::okClicked},
      {"plusClicked", &StoreBuy::plusClicked},   {"plus2Clicked", &StoreBuy::plus2Clicked},
      {"minusClicked", &StoreBuy::minusClicked}, {"minus2Clicked", &StoreBuy::minus2Clicked}};
  // The member pointer is copied into the handler, because the table ends with this call while the
  // handler lives on.
  for (const auto& [selector, step] : steps)
    if (name == selector) return [this, step = step](engine::Node* sender) { (this->*step)(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler StoreBuy::bindButton(engine::RefCounted* target, const std::string& name) {
  // The same names serve when the layout uses a button control; the event argument is dropped.
  return shop_layout::buttonOf(bindTap(target, name));
}
