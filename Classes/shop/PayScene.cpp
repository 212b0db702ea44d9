/*
 * Runs the recharge screen: a grid of offers, a VIP table that can take its place, and the
 * purchase from the tap to the credited coins. buyClicked() remembers the player's coins and card
 * expiry, then pays through the channel, on QQ after first fetching an order from the server. When
 * the success notification arrives, the screen polls the player's state until either saved value
 * differs, then stops and refreshes the player. If the time limit passes first, a message box
 * offers to start the polling again.
 */
#include "shop/PayScene.h"

#include <algorithm>

#include "account/ChannelHelper.h"
#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "net/ScreenServlet.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "shop/PayChannel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopPrice.h"
#include "shop/ShopReply.h"
#include "shop/VipProgress.h"

namespace {

// The polling timers are cancelled by these names, so starting and stopping must use the same
// ones.
const char kPollTimer[] = "pay-poll";
const char kTimeoutTimer[] = "pay-timeout";
const char kPollTag[] = "PayPoll";
const char kPollBody[] = "data={\"type\":10}";
constexpr int kGridColumns = 2;

GameManager* manager() { return GameManager::sharedGameManager(); }

// The device's clock is enough here, because it is only compared with an earlier reading of
// itself.
std::int64_t deviceSeconds() { return engine::Clock::wallMs() / 1000; }

bool isOneTime(int type) { return type != 0 && type != PayScene::kMonthlyCardType; }

// The part of an order every channel gets.
Json::Value orderBase(const PayPrototype& row) {
  // The order carries all three product ids, so the receiving channel can pick its own.
  Json::Value order(Json::objectValue);
  order["prodId"] = row.id;
  order["prodId_ios"] = row.product_ID_IOS;
  order["prodId_google"] = row.product_ID_google;
  order["useruid"] = User::Self()->roleId;
  order["tao_can"] = "";
  order["charge_multiple"] = 1;
  return order;
}

}  // namespace

engine::Scene* PayScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "PayScene", PaySceneBuilderLoader::loader())) scene->addChild(root);
  return scene;
}

PayScene* PayScene::create() { return engine::makeAutoreleased<PayScene>(); }

PayScene::PayScene() : _payDelegate(this) {
  _members.add("_ads", &_ads);
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_curGem", &_curGem);
  _members.add("_gemNum", &_gemNum);
  _members.add("_vipLevelNow", &_vipLevelNow);
  _members.add("_vipLevelNext", &_vipLevelNext);
  _members.add("_maxVipHint", &_maxVipHint);
  _members.add("_vipTableviewNode", &_vipTableviewNode);
  _members.add("_chaKanTeQuan", &_chaKanTeQuan);
  _members.add("_qianWangChongZhi", &_qianWangChongZhi);
}

PayScene::~PayScene() {
  // The views outlive the screen only while the frame's pool holds them: they must not reach it then.
  if (_grid) {
    // The delegates are members of this screen, so the views must let go of them before they are
    // destroyed.
    _grid->setSource(nullptr);
    _grid->setListener(nullptr);
  }
  if (_vipTable) {
    _vipTable->setSource(nullptr);
    _vipTable->setListener(nullptr);
  }
}

bool PayScene::init() {
  if (!InputLayer::init()) return false;
  // The channel's answer is kept in _filter, and later redraws drop bought offers by the same rule
  // as this first fill.
  _filter = PayChannel::filtersOneTimeOffers();
  initPayItems(_filter);
  return true;
}

void PayScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The grid fills the holder and is its child, so hiding the holder in toggleButton() hides the
  // grid too.
  if (requireNode<engine::Node>(_tableViewHolder)) {
    _grid = engine::CellGrid::create(&_payDelegate, _tableViewHolder->contentSize());
    _grid->setColumns(kGridColumns);
    _grid->setListener(&_payDelegate);
    _grid->setDirection(engine::ScrollDirection::Vertical);
    _grid->setAnchor(engine::Point::Zero);
    _grid->setPosition(engine::Point::Zero);
    _grid->setFillOrder(engine::FillOrder::TopDown);
    _tableViewHolder->addChild(_grid.get());
  }
  // This call also loads the grid for the first time, so it has to follow the grid's creation.
  updateUI();
  // The delegate's rows are prepared before the table below asks for them.
  _vipDelegate.updateItems();
  // The table becomes a sibling of its placeholder, at the same position, and therefore needs the
  // placeholder's parent.
  if (requireNode<engine::Node>(_vipTableviewNode) && _vipTableviewNode->parent()) {
    _vipTable = engine::CellList::create(&_vipDelegate, _vipTableviewNode->contentSize());
    _vipTable->setListener(&_vipDelegate);
    _vipTable->setDirection(engine::ScrollDirection::Vertical);
    _vipTable->setPosition(_vipTableviewNode->position());
    _vipTable->setFillOrder(engine::FillOrder::TopDown);
    _vipTableviewNode->parent()->addChild(_vipTable.get());
    _vipTable->reloadData();
    // The offset is saved after the load and before any scrolling, since scrollVipTableToLevel()
    // counts from it.
    _vipStartOffset = _vipTable->offset();
    scrollVipTableToLevel();
    // The screen opens on the offers; toggleButton() brings the VIP table up.
    _vipTable->setVisible(false);
  }
  shop_layout::show(_qianWangChongZhi, false);
}

void PayScene::onEnter() {
  InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kPayAsynSucceeded, [this](engine::RefCounted*) { onPaySucceeded(); });
  notifier.observe(this, notification::kPayAsynFailed, [this](engine::RefCounted* payload) {
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    onPayFailed(text ? text->value() : std::string());
  });
  // A role update redraws the coins and the VIP lines and reloads the grid, so they follow changes
  // made elsewhere.
  notifier.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { updateUI(); });
}

void PayScene::onExit() {
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.remove(this, notification::kPayAsynSucceeded);
  notifier.remove(this, notification::kPayAsynFailed);
  notifier.remove(this, notification::kRoleUpdated);
  InputLayer::onExit();
}

void PayScene::initPayItems(bool filter) {
  _offers.clear();
  const User* user = User::Self();
  for (const auto& [id, row] : DBTableBase<PayPrototype, int>::getDBTableInstance()) {
    // With the filter on, a one-time offer whose limit is already used is left out; ordinary
    // offers and the monthly card stay.
    if (filter && isOneTime(row.type) && user->getLimits(row.type) != 0) continue;
    _offers.push_back(row);
  }
  // The sort is stable, so rows with the same seat keep the table's order.
  std::stable_sort(_offers.begin(), _offers.end(),
                   [](const PayPrototype& a, const PayPrototype& b) { return a.seat < b.seat; });
}

void PayScene::updatePayItems(bool filter) {
  if (!filter) return;
  const User* user = User::Self();
  // One call removes at most one bought offer, the first in seat order.
  auto bought = std::find_if(_offers.begin(), _offers.end(), [user](const PayPrototype& row) {
    return isOneTime(row.type) && user->getLimits(row.type) > 0;
  });
  if (bought != _offers.end()) _offers.erase(bought);
}

void PayScene::updateUI() {
  if (_curGem) setLabelText(_curGem, std::to_string(User::Self()->coin));
  VipProgress progress = VipProgress::ofPlayer();
  shop_layout::show(_maxVipHint, progress.atMax);
  // The gem and next-level labels are hidden together with their parents at the top level, which
  // removes the text around them as well.
  shop_layout::showParent(_gemNum, !progress.atMax);
  shop_layout::showParent(_vipLevelNext, !progress.atMax);
  if (_vipLevelNow) setLabelText(_vipLevelNow, std::to_string(progress.level));
  if (progress.atMax) {
    shop_layout::show(_vipLevelNow, true);
    shop_layout::show(_vipLevelNext, false);
    shop_layout::show(_gemNum, false);
  } else {
    // Below the top level, but without data for a next one, all three labels are hidden.
    shop_layout::show(_vipLevelNow, progress.hasNext);
    shop_layout::show(_vipLevelNext, progress.hasNext);
    shop_layout::show(_gemNum, progress.hasNext);
    if (progress.hasNext) {
      if (_vipLevelNext) setLabelText(_vipLevelNext, std::to_string(progress.nextLevel));
      if (_gemNum) setLabelText(_gemNum, std::to_string(progress.gemsToNext));
    }
  }
  // Without a grid there is nothing to reload, and the offers are left as they are.
  if (!_grid) return;
  updatePayItems(_filter);
  _grid->reloadData();
}

void PayScene::scrollVipTableToLevel() {
  if (!_vipTable) return;
  int rows = _vipDelegate.cellCount(_vipTable.get());
  // The rows above the player's level are skipped: level 3 moves past rows 0 and 1. Level 0 gives
  // -1, so the loop does not run and the table stays at its start.
  int above = std::min(rows, User::Self()->vipLevel - 1);
  engine::Point offset = _vipStartOffset;
  // Heights are added row by row because cellSizeAt() is asked for each row separately.
  for (int k = 0; k < above; ++k) offset.y += _vipDelegate.cellSizeAt(_vipTable.get(), k).height;
  _vipTable->setOffset(offset, false);
}

void PayScene::toggleButton(engine::Node*) {
  // This is the state before the tap, so each show() below uses it to switch to the other view.
  bool showingVip = _vipTable && _vipTable->isVisible();
  if (_vipTable) _vipTable->setVisible(!showingVip);
  shop_layout::show(_tableViewHolder, showingVip);
  shop_layout::show(_qianWangChongZhi, !showingVip);
  shop_layout::show(_chaKanTeQuan, showingVip);
  if (_vipTable) {
    _vipTable->reloadData();
    // The offset is counted anew from the saved start, so repeated toggles do not add up.
    scrollVipTableToLevel();
  }
  if (_grid) _grid->reloadData();
}

void PayScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

Json::Value PayScene::channelOrder(const PayPrototype& row) {
  // Unlike pageOrder(), this order also names the price after discount, the coins and a localized
  // description.
  Json::Value order = orderBase(row);
  order["price"] = shop_price::discounted(row.money, row.discount);
  order["coinNum"] = row.coin;
  order["desc"] = localizedString("recharge" + std::to_string(row.id));
  return order;
}

Json::Value PayScene::pageOrder(const PayPrototype& row) { return orderBase(row); }

// The parent is preferred as the indicator's host; a screen without one hosts it itself.
engine::Node* PayScene::spinnerHost() { return parent() ? parent() : this; }

// The row is taken by value, so the purchase keeps its own copy even if the cell is redrawn for
// another offer.
void PayScene::buyClicked(PayPrototype row) {
  User* user = User::Self();
  // Both values are saved before anything is paid, because recv() recognizes the credited purchase
  // by a difference from them.
  _savedCoin = user->coin;
  _savedMonthVipTime = user->monthVipTime;
  // Without a zone no order is made; the player is told and sent back to the login.
  if (user->zoneId <= 0) {
    manager()->showMessageBox(kZoneLost, CallbackHelper::create([] { manager()->returnToLogin(); }), -1);
    return;
  }
  // QQ needs a token from the server first, so its payment starts in onOrderCompleted().
  if (PayChannel::isQQ()) {
    sendOrder(row);
    return;
  }
  ChannelHelper::getInstance()->pay(channelOrder(row));
}

void PayScene::openHalvernPayUI(engine::Node*) {
  const auto& ids = DBTableBase<PayPrototype, int>::getKeyList();
  if (ids.empty()) return;
  // The page gets the first row of the table merely to fill the order's common fields.
  const PayPrototype* first = DBTableBase<PayPrototype, int>::findByID(ids.front());
  if (first) ChannelHelper::getInstance()->pay(pageOrder(*first));
}

void PayScene::sendOrder(const PayPrototype& row) {
  std::string cluster = manager()->getClusterId();
  // The id becomes part of the URL, so only digits pass: "12" stays, while "s12" or an empty text
  // becomes "0".
  if (cluster.empty() || cluster.find_first_not_of("0123456789") != std::string::npos) cluster = "0";
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(HttpHost::Host()->make(kOrderServlet, true) + "&plat=andqq&itemId=" + std::to_string(row.id) +
               "&clusterId=" + cluster);
  call->setMethod(engine::HttpMethod::Post);
  call->setTag(kOrderServlet);
  // The channel's own text, as it gave it: never logged, it may carry the account.
  call->setBody(ChannelHelper::getInstance()->getInfo());
  call->setCallback(this, [this](engine::HttpService* client, const engine::HttpResult& response) {
    onOrderCompleted(client, response);
  });
  // The indicator goes up before the call is sent, so the callback can always take it down.
  manager()->showActivityIndicator(spinnerHost());
  engine::HttpService::shared().send(call);
}

void PayScene::onOrderCompleted(engine::HttpService*, const engine::HttpResult& response) {
  // The extra reference keeps the screen alive until this method ends, even if a call below
  // releases it.
  engine::Retained<PayScene> keep(this);
  Json::Value reply;
  // An unreadable reply ends the purchase without a message from here.
  if (!shop_reply::read(response, reply)) {
    manager()->hideActivityIndicator();
    return;
  }
  if (screen_servlet::code(reply) != 0) {
    // A refused order ends the purchase: the player is told why.
    manager()->hideActivityIndicator();
    manager()->showMessageBox(shop_reply::refusalText(screen_servlet::desc(reply)));
    return;
  }
  const Json::Value& data = reply["data"];
  Json::Value order(Json::objectValue);
  // A missing data object gives null fields, and the order is still passed on.
  order["token"] = data.isObject() ? data["token"] : Json::Value();
  order["url_params"] = data.isObject() ? data["url_params"] : Json::Value();
  // The spinner stays until the Java side reports the payment.
  ChannelHelper::getInstance()->pay(order);
}

void PayScene::onPaySucceeded() {
  // The channel's success is not yet the credit: the coins count as received once the server's
  // state shows them.
  manager()->showActivityIndicator(spinnerHost());
  startPolling();
}

void PayScene::onPayFailed(const std::string& text) {
  stopPolling();
  manager()->hideActivityIndicator();
  manager()->showMessageBox(text);
}

void PayScene::startPolling() {
  // The time limit runs from this moment, so a retry after a timeout gets the full span again.
  _pollStamp = deviceSeconds();
  _polling = true;
  cancelTimer(kTimeoutTimer);
  poll();
}

void PayScene::stopPolling() {
  // Cancelling the timers cannot recall a request already sent; the cleared flag makes recv()
  // ignore its answer.
  _polling = false;
  cancelTimer(kPollTimer);
  cancelTimer(kTimeoutTimer);
}

void PayScene::poll() {
  screen_servlet::post(
      servlet::kRoleBaseServlet, kPollTag, kPollBody, false, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
}

void PayScene::recv(engine::HttpService*, const engine::HttpResult& response) {
  engine::Retained<PayScene> keep(this);
  // An answer that arrives after the polling ended must not load the player or start another
  // timer.
  if (!_polling) return;
  Json::Value reply;
  bool changed = false;
  if (manager()->checkResponse(response) && screen_servlet::read(response, reply)) {
    // Whatever its code: the poll only watches the state, the event bus is not told.
    User::Self()->LoadFromJson(reply);
    const User* user = User::Self();
    // Either difference is enough: coins going from 500 to 800, or a later card expiry with the
    // coins unchanged. A reply with a nonzero code never counts as the credit.
    changed =
        screen_servlet::code(reply) == 0 && (user->coin != _savedCoin || user->monthVipTime != _savedMonthVipTime);
  }
  if (changed) {
    // Polling stops before the redraw and the hint, so no further answer can repeat them.
    stopPolling();
    updateUI();
    // The hint is added to the running scene and not to this screen, which need not be the one on
    // top.
    if (engine::Scene* running = engine::Stage::shared().running()) {
      if (HintDialog* hint = HintDialog::make(localizedString("error17"))) {
        running->addChild(hint);
        hint->show();
      }
    }
    refreshPlayer();
    return;
  }
  // A failed or unchanged answer leads here too, so single network errors only delay the next
  // attempt until the limit is reached.
  if (deviceSeconds() > _pollStamp + kPollTimeoutSeconds) {
    after(kTimeoutTimer, 0, [this](float) { timeout(); });
  } else {
    // The next request is timed from this answer, so polls do not overlap within one run.
    after(kPollTimer, kPollSeconds, [this](float) { poll(); });
  }
}

void PayScene::timeout() {
  _polling = false;
  manager()->hideActivityIndicator();
  engine::WeakRef<PayScene> self(this);
  // The message box may outlive the screen, so the retry holds it weakly and does nothing once it
  // is gone.
  CallbackHelper* again = CallbackHelper::create([self] {
    if (PayScene* s = self.get()) s->onPaySucceeded();
  });
  manager()->showMessageBox(localizedString("error16"), again, nullptr);
}

// After the credit is seen, the player's data is requested once more from the servlet used for
// entering the game.
void PayScene::refreshPlayer() {
  manager()->showActivityIndicator(spinnerHost());
  screen_servlet::post(servlet::kEnterGameServlet, kRefreshTag, "", false, this,
                       [this](engine::HttpService*, const engine::HttpResult& response) { onRefreshed(response); });
}

void PayScene::onRefreshed(const engine::HttpResult& response) {
  engine::Retained<PayScene> keep(this);
  // The indicator is hidden first, so it goes away whether or not the reply can be read.
  manager()->hideActivityIndicator();
  Json::Value reply;
  if (shop_reply::read(response, reply)) User::Self()->LoadFromJson(reply);
}

engine::ActionBinder::TapHandler PayScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names meant for another target get an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "toggleButton") return [this](engine::Node* sender) { toggleButton(sender); };
  if (name == "openHalvernPayUI") return [this](engine::Node* sender) { openHalvernPayUI(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler PayScene::bindButton(engine::RefCounted*, const std::string&) { return {}; }

bool PayScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
