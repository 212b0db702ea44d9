/*
 * Runs the gacha screen: it fetches the configuration, lists the gachas in a grid, and sends draws
 * from a confirm layer. Replies come back through onHttpRequestCompleted, which tells them apart
 * by request tag and either replaces _config or passes a draw to onDrawn. A draw updates the user,
 * plays an animation, fetches the configuration again and shows the cards. reload brings the grid,
 * the counts and an open confirm layer in line with _config and the user. Gacha ids are the grid
 * index plus one, and _lastRequested links a draw's reply to its gacha.
 */
#include "shop/LotteryScene.h"

#include <deque>

#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/net/HttpResult.h"
#include "engine/ui/ListCell.h"
#include "net/HttpHost.h"
#include "net/ScreenServlet.h"
#include "runtime/AnimationUtil.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/GachaCountdown.h"
#include "shop/LotteryConfirmLayer.h"
#include "shop/LotteryResult.h"
#include "shop/LotteryTableCell.h"
#include "shop/ShopLayout.h"

namespace {

constexpr float kCellWidth = 300;
constexpr float kCellHeight = 230;
constexpr int kColumns = 2;

GameManager* manager() { return GameManager::sharedGameManager(); }

std::string formatted(const char* format, int value) {
  char text[64];
  // snprintf cuts longer text to 63 bytes plus the terminator, so formats should stay short.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

engine::Scene* LotteryScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneLottery);
  // When the layout cannot be loaded, the caller still gets a tagged scene, just an empty one.
  if (engine::Node* root = loadCCB(kLayout)) scene->addChild(root);
  return scene;
}

LotteryScene* LotteryScene::create() { return engine::makeAutoreleased<LotteryScene>(); }

LotteryScene::LotteryScene() {
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_goldCountLabel", &_goldCountLabel);
  _members.add("_gachaToken1", &_gachaToken1);
  _members.add("_gachaToken2", &_gachaToken2);
}

bool LotteryScene::init() {
  if (!InputLayer::init()) return false;
  _lastRequested = 0;
  // The reply fills the grid through reload, which tolerates a grid that has not been made yet.
  fetchLotteryConfig();
  return true;
}

void LotteryScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The placeholder's parent is needed too, because the grid is added beside the placeholder and
  // takes over its size, anchor and position.
  if (!requireNode<engine::Node>(_tableViewLayer) || !_tableViewLayer->parent()) return;
  _grid = engine::CellGrid::create(this, _tableViewLayer->contentSize());
  _grid->setListener(this);
  _grid->setColumns(kColumns);
  _grid->setDirection(engine::ScrollDirection::Vertical);
  _grid->setFillOrder(engine::FillOrder::TopDown);
  _grid->setAnchor(_tableViewLayer->anchor());
  _grid->setPosition(_tableViewLayer->position());
  // Loaded first with the configuration, so that the grid opens at its top.
  _tableViewLayer->parent()->addChild(_grid.get());
}

// Shared by the three requests. The tag is what the reply is sorted by, while type and id travel
// in the body. The activity indicator shown here is taken down by onHttpRequestCompleted.
void LotteryScene::post(const char* tag, int type, int id, bool gzip) {
  manager()->showActivityIndicator(this);
  Json::Value request(Json::objectValue);
  request["type"] = type;
  request["id"] = id;
  screen_servlet::post(kServlet, tag, screen_servlet::body(request), gzip, this,
                       [this](engine::HttpService* client, const engine::HttpResult& response) {
                         onHttpRequestCompleted(client, response);
                       });
}

void LotteryScene::fetchLotteryConfig() { post(kFetchTag, 1, -1, false); }

void LotteryScene::requestGacha(int id) {
  post(kGachaTag, 3, id, true);
  // Kept for the reply, which needs the id for the reason text and for the price in the gem
  // dialog.
  _lastRequested = id;
}

void LotteryScene::requestMultiGacha(int id) {
  post(kMultiGachaTag, 4, id, true);
  _lastRequested = id;
}

// Gives the configuration of one gacha, stored under its id as text, such as "2" for id 2. Before
// the first reply, or for an unknown id, the result is a null value, so callers need no check of
// _config.
Json::Value LotteryScene::gacha(int id) const {
  if (!_config.isObject()) return Json::Value();
  const Json::Value& member = _config[std::to_string(id)];
  return member.isObject() ? member : Json::Value();
}

void LotteryScene::onHttpRequestCompleted(engine::HttpService*, const engine::HttpResult& response) {
  // Holds the scene until this method returns, even if something called below removes it.
  engine::Retained<LotteryScene> keep(this);
  // Comes before the early returns, so a failed or unreadable reply does not leave the indicator
  // up.
  manager()->hideActivityIndicator();
  if (!manager()->checkResponse(response)) return;
  Json::Value reply;
  if (!screen_servlet::read(response, reply)) return;
  const std::string tag = response.call() ? response.call()->tag() : std::string();
  int code = screen_servlet::code(reply);
  if (tag == kFetchTag) {
    if (code != 0) {
      manager()->showMessageBox(screen_servlet::desc(reply));
      return;
    }
    const Json::Value& store = reply["storeGacha"];
    // Anything but an object becomes an empty object, which gives an empty grid.
    _config = store.isObject() ? store : Json::Value(Json::objectValue);
    long long now = HttpHost::Host()->getServerTimeSec();
    for (const std::string& name : _config.getMemberNames())
      if (_config[name].isObject()) {
        const Json::Value& cool = _config[name]["coolTimes"];
        // Turns the remaining seconds into a fixed server time: with now at 1000 and coolTimes at
        // 60 it stores 1060. A missing or non-integer coolTimes stores now itself.
        _config[name]["cdTimestamp"] = Json::Int64(now + (cool.isInt() ? cool.asInt() : 0));
      }
    reload();
    return;
  }
  bool multi = tag == kMultiGachaTag;
  // Replies with any other tag, or with no call to take a tag from, end here.
  if (!multi && tag != kGachaTag) return;
  if (code == 0) {
    onDrawn(reply, multi ? "抽卡十连_%d" : "抽卡_%d");
    return;
  }
  if (code == kNoGems) {
    // The price is read from the current _config, for the gacha the last draw request named.
    int price = GachaCountdown::value(gacha(_lastRequested), "price");
    // Ten draws tell the plain ten single prices, not the discounted one.
    manager()->showGemNotEnoughDialog(multi ? price * 10 : price);
    return;
  }
  manager()->showMessageBox(screen_servlet::desc(reply));
}

void LotteryScene::onDrawn(const Json::Value& reply, const char* reason) {
  GameEventManager::shared()->checkUserData(reply, formatted(reason, _lastRequested).c_str());
  // Must run before gotCards, since showResult looks the drawn cards up in the user by id. The
  // reason above carries the gacha id: a single draw from gacha 2 reads "抽卡_2".
  User::Self()->LoadFromJson(reply);
  const Json::Value& cards = reply["card"];
  if (cards.isArray() && !cards.empty()) gotCards(cards);
  reload();
}

void LotteryScene::reload() {
  if (_grid) _grid->reloadData();
  const User* user = User::Self();
  if (_goldCountLabel) setLabelText(_goldCountLabel, std::to_string(user->coin));
  engine::Node* tokens[] = {_gachaToken1, _gachaToken2};
  for (int i = 0; i < 2; ++i) {
    if (!tokens[i]) continue;
    // The first token label belongs to gacha 1 and the second to gacha 2; each shows how many of
    // that gacha's item the user owns.
    int itemId = GachaCountdown::value(gacha(i + 1), "itemId");
    setLabelText(tokens[i], std::to_string(user->getItemByProtoID(itemId).itemNum));
  }
  // An open confirm layer holds the data it was given earlier, so it is handed the new entry for
  // its own id and then redrawn.
  if (auto* confirm = dynamic_cast<LotteryConfirmLayer*>(childByTag(kConfirmTag))) {
    confirm->setLotteryInfo(confirm->gachaId(), gacha(confirm->gachaId()));
    confirm->reload();
  }
}

int LotteryScene::cellCount(engine::CellList*) {
  if (!_config.isObject()) return 0;
  int members = static_cast<int>(_config.size());
  // The number of gachas, capped at kMostCells; the cells then ask for ids 1 up to that number.
  return members < kMostCells ? members : kMostCells;
}

engine::Size LotteryScene::cellSize(engine::CellList*) { return engine::Size(kCellWidth, kCellHeight); }

engine::ListCell* LotteryScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) {
    cell = engine::ListCell::create();
    if (LotteryTableCell* row = LotteryTableCell::make(index + 1)) cell->addChild(row, 0, kCellTag);
  }
  // Runs for new and reused cells alike, so the row always gets the entry for the index asked for.
  if (auto* row = dynamic_cast<LotteryTableCell*>(cell->childByTag(kCellTag))) row->reload(gacha(index + 1));
  return cell;
}

void LotteryScene::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) tableCellTouched(cell->index());
}

void LotteryScene::tableCellTouched(int index) {
  int n = index + 1;
  // The lock is looked up by name, "lotteryItem_1" for the first cell; a locked gacha opens no
  // layer.
  if (manager()->checkFunctionIsLock(formatted("lotteryItem_%d", n).c_str(), true)) return;
  LotteryConfirmLayer* confirm = LotteryConfirmLayer::make();
  if (!confirm) return;
  // The tag is how reload and the result's back callback find this layer later.
  addChild(confirm, 0, kConfirmTag);
  confirm->setLotteryInfo(n, gacha(n));
  confirm->reload();
  // The scene owns the layer and the layer owns its callbacks, so a strong reference here would
  // form a cycle that keeps all of them alive.
  engine::WeakRef<LotteryScene> self(this);
  confirm->setGachaOnceCallBack(CallbackHelper::create([self, n] {
    if (LotteryScene* s = self.get()) s->requestGacha(n);
  }));
  confirm->setGachaTenTimesCallBack(CallbackHelper::create([self, n] {
    if (LotteryScene* s = self.get()) s->requestMultiGacha(n);
  }));
  // Both countdowns run from the same moment.
  if (_grid)
    if (engine::ListCell* shown = _grid->cellAtIndex(index))
      if (auto* row = dynamic_cast<LotteryTableCell*>(shown->childByTag(kCellTag)))
        confirm->countdown().setStartTime(row->countdown().startTime());
  confirm->setOnDisplayDelegate([](DialogLayer* d) { manager()->launchTutorialFromUI("lottery-confirm", d); });
  confirm->show(0);
}

void LotteryScene::gotCards(const Json::Value& cards) {
  engine::Node* animation = loadCCB(kAnimation);
  // Without the animation the same two steps follow at once, so the player still sees the cards.
  if (!animation) {
    fetchLotteryConfig();
    showResult(cards);
    return;
  }
  addChild(animation);
  if (auto* dialog = dynamic_cast<DialogLayer*>(animation)) dialog->show();
  // Strong references on purpose: scene and animation stay alive until the callback has run, even
  // if they leave the tree before that.
  engine::Retained<LotteryScene> self(this);
  engine::Retained<engine::Node> held(animation);
  // The cards are part of a reply that is gone by the time the animation ends, so the callback
  // needs its own copy.
  Json::Value copy = cards;
  playCCBAnimation(animation, "Default Timeline", CallbackHelper::create([self, held, copy] {
                     // The draw may have changed free draws and cooldowns, so the configuration is
                     // fetched anew; its reply triggers reload.
                     self->fetchLotteryConfig();
                     held->removeFromParent(true);
                     self->showResult(copy);
                   }));
}

void LotteryScene::showResult(const Json::Value& cards) {
  std::deque<Card> drawn;
  for (const Json::Value& entry : cards) {
    // Entries without an integer id, and ids the user has no card for, are left out, so fewer
    // cards than drawn may be shown.
    if (!entry.isObject() || !entry["id"].isInt()) continue;
    const Card& card = User::Self()->getCardByUID(entry["id"].asInt());
    if (!card.isNull()) drawn.push_back(card);
  }
  LotteryResult* result = LotteryResult::make(drawn);
  if (!result) return;
  engine::WeakRef<LotteryScene> self(this);
  // The result retains its callbacks, so holding it strongly in them would make it keep itself
  // alive.
  engine::WeakRef<LotteryResult> shown(result);
  result->setGachaAgainCallBack(CallbackHelper::create([shown] {
    // Only the result goes; the confirm layer beneath stays open for the next draw, and no request
    // is sent from here.
    if (LotteryResult* r = shown.get()) r->removeFromParent(true);
  }));
  result->setBackCallBack(CallbackHelper::create([self, shown] {
    if (LotteryResult* r = shown.get()) r->removeFromParent(true);
    if (LotteryScene* s = self.get())
      if (engine::Node* confirm = s->childByTag(kConfirmTag)) confirm->removeFromParent(true);
  }));
  addChild(result);
  result->setOnDisplayDelegate([](DialogLayer* d) { manager()->launchTutorialFromUI("lottery-success", d); });
  result->show();
}

void LotteryScene::closeClicked(engine::Node*) { manager()->replaceSceneWithID(kSceneMainMenu, kTransitionFadeBack); }

void LotteryScene::onClickRecharge(engine::Node*) { manager()->pushSceneWithID(kScenePay, kTransitionFadeBack); }

engine::ActionBinder::TapHandler LotteryScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "onClickRecharge") return [this](engine::Node* sender) { onClickRecharge(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler LotteryScene::bindButton(engine::RefCounted* target, const std::string& name) {
  // Names bindTap does not know arrive here as an empty handler.
  return shop_layout::buttonOf(bindTap(target, name));
}

bool LotteryScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
