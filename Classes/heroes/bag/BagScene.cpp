/*
 * Runs the bag screen: it lists the player's items and sends the requests to use or sell them.
 * _items is a filtered, sorted copy of the user's items and feeds the table. Using an item or
 * confirming a sale sets _busy and posts a request; the reply clears the flag, updates the user,
 * rebuilds _items and reloads the table, in that order. The reply's tag tells a use from a sale
 * and carries the item id. A rename item opens an input dialog in place of a post.
 */
#include "heroes/bag/BagScene.h"

#include <json/json.h>

#include <algorithm>
#include <climits>

#include "account/NickNameInputLayer.h"
#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LayoutUtil.h"
#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/L10NPrototype.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/net/HttpResult.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ListCell.h"
#include "heroes/ScreenPost.h"
#include "heroes/bag/BagItem.h"
#include "heroes/bag/SellConfirmDialog.h"
#include "runtime/AnimationUtil.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SequentialUIPlayer.h"

namespace {

const char kUseReason[] = "仓库使用道具";
const char kSellReason[] = "仓库出售道具";
const char kUseTag[] = "use";
const char kSellTag[] = "sell";
constexpr int kSaleType = 1;

// Using one of these items plays an opening animation before its drops are shown.
bool isPackage(int itemId) { return itemId == 100004 || itemId == 100005; }

// Only show types 1 and 4 appear in the bag; an item without a prototype row is left out as well.
bool listed(const Item& item) {
  const ItemPrototype* row = DBTableBase<ItemPrototype, int>::findByID(item.itemId);
  return row && (row->showtype == 1 || row->showtype == 4);
}

}  // namespace

// Maps a use type to its place in the list, lower first: type 8 leads, followed by 4, 3 and 9.
const std::map<int, int> BagScene::ItemUseTypeOrderDict = {{8, 1}, {4, 2}, {3, 3}, {9, 4}};

engine::Scene* BagScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "BagScene", BagSceneBuilderLoader::loader())) scene->addChild(root);
  return scene;
}

BagScene* BagScene::create() { return engine::makeAutoreleased<BagScene>(); }

BagScene::BagScene() { _members.add("_tableViewHolder", &_tableViewHolder); }

bool BagScene::init() {
  if (!engine::InputLayer::init()) return false;
  _busy = false;
  updateItemList();
  return true;
}

// Unknown items and use types missing from the map share INT_MAX, which puts them after the ranked
// ones.
int BagScene::itemOrder(int itemId) {
  const ItemPrototype* row = DBTableBase<ItemPrototype, int>::findByID(itemId);
  if (!row) return INT_MAX;
  auto found = ItemUseTypeOrderDict.find(row->useType);
  return found == ItemUseTypeOrderDict.end() ? INT_MAX : found->second;
}

void BagScene::updateItemList() {
  _items.clear();
  for (const Item& item : User::Self()->getItems())
    if (listed(item)) _items.push_back(item);
  // Rank decides first and item id breaks ties: item 200 of use type 8 (rank 1) precedes item 100
  // of use type 4 (rank 2).
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    const int oa = itemOrder(a.itemId);
    const int ob = itemOrder(b.itemId);
    return oa != ob ? oa < ob : a.itemId < b.itemId;
  });
}

void BagScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The table takes its size from the holder, so it can be made only after the layout has bound
  // that member.
  if (!_tableViewHolder) return;
  _table = engine::CellList::create(this, _tableViewHolder->contentSize());
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setPosition(engine::Point(0, 0));
  _table->setAnchor(engine::Point(0, 0));
  _table->setFillOrder(engine::FillOrder::TopDown);
  _tableViewHolder->addChild(_table.get());
  _table->reloadData();
}

void BagScene::post(const char* servlet, const std::string& json, const std::string& tag, engine::Node* spinnerParent) {
  // The callback can use plain this because the call retains the scene, passed as its target,
  // until the reply.
  ScreenPost::send(
      this, servlet, json, tag, [this](const engine::HttpResult& response) { onHttpRequestCompleted(response); }, true);
  GameManager::sharedGameManager()->showActivityIndicator(spinnerParent);
}

void BagScene::useItem(const Item& item) {
  // Blocks a second tap while a request or the rename dialog is still open, so one tap cannot use
  // two items.
  if (_busy) return;
  _busy = true;
  const ItemPrototype* row = DBTableBase<ItemPrototype, int>::findByID(item.itemId);
  if (row && row->useType == kRenameUseType) {
    // The rename callbacks own a reference to the scene. _busy stays set while the dialog is open
    // and is cleared by whichever callback runs.
    engine::Retained<BagScene> self(this);
    NickNameInputLayer* rename = NickNameInputLayer::make(CallbackHelper::create([self] { self->ChangeNameCb(); }),
                                                          CallbackHelper::create([self] { self->_busy = false; }));
    if (!rename) {
      // No dialog means no callback will run, so the flag must be cleared here.
      _busy = false;
      return;
    }
    addChild(rename);
    LayoutUtil::layoutToParentCenter(rename, this, 0, 0);
    rename->setOnDisplayDelegate(
        [](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("change-name"); });
    rename->show();
    return;
  }
  Json::Value request(Json::objectValue);
  request["id"] = item.itemId;
  request["num"] = 1;
  // The tag joins action and item id, such as "use100004", and is taken apart again when the reply
  // arrives.
  post(servlet::kUseItemServlet, ScreenPost::compact(request), kUseTag + std::to_string(item.itemId), this);
}

void BagScene::sellClicked(const Item& item) {
  engine::Retained<BagScene> self(this);
  // _busy is not taken yet: sellItem sets it after the player confirms, so cancelling has nothing
  // to undo and needs no callback.
  SellConfirmDialog* dialog =
      SellConfirmDialog::make(item, CallbackHelper::create([self, item] { self->sellItem(item); }), nullptr);
  // The dialog goes on the scene's parent, so nothing is shown while the scene is detached.
  if (!dialog || !parent()) return;
  parent()->addChild(dialog);
  dialog->show();
}

void BagScene::sellItem(const Item& item) {
  // Checked at confirmation time, since another request may have started while the dialog was
  // open.
  if (_busy) return;
  _busy = true;
  Json::Value request(Json::objectValue);
  request["type"] = kSaleType;
  request["id"] = item.itemId;
  post(servlet::kSellServlet, ScreenPost::compact(request), kSellTag + std::to_string(item.itemId), nullptr);
}

void BagScene::error(const std::string& text) { GameManager::sharedGameManager()->showMessageBox(text); }

void BagScene::showHint(const std::string& text) {
  if (HintDialog* hint = HintDialog::make(text)) {
    addChild(hint);
    hint->show();
  }
}

void BagScene::reloadKeepingOffset() {
  if (!_table || !_tableViewHolder) return;
  // The offset is worked out before the reload and put back after it, without animation, so the
  // list does not jump away from where the player was.
  const engine::Point offset =
      adjustedOffsetForVerticalTableView(_table.get(), static_cast<int>(_tableViewHolder->contentSize().height));
  _table->reloadData();
  _table->setOffset(offset, false);
}

void BagScene::onHttpRequestCompleted(const engine::HttpResult& response) {
  engine::Retained<BagScene> keep(this);
  // Cleared before the reply is judged, so a refused or failed request also lets the player try
  // again.
  _busy = false;
  std::optional<Json::Value> reply = ScreenPost::accepted(response);
  if (!reply) return;
  const std::string tag = response.call() ? response.call()->tag() : std::string();
  // True when the tag starts with "use"; the only other tag sent from here starts with "sell".
  const bool used = tag.rfind(kUseTag, 0) == 0;
  GameEventManager::shared()->checkUserData(*reply, used ? kUseReason : kSellReason);
  // The user must be updated first, because updateItemList reads its items and the table then
  // reads _items.
  User::Self()->LoadFromJson(*reply);
  updateItemList();
  reloadKeepingOffset();
  if (!used) return showHint(localizedString("error22"));
  // Cuts the three letters of "use" off the tag: "use100004" leaves "100004", which becomes the
  // number 100004.
  const std::string id = tag.substr(std::string(kUseTag).size());
  showDrops(*reply, std::atoi(id.c_str()));
}

void BagScene::showDrops(const Json::Value& reply, int itemId) {
  PvEServerResponse view(reply);
  PvEServerResponse::ItemList drops;
  if (reply.isMember("drop")) drops = view.getItemsFromJson(reply["drop"], true);
  // With nothing dropped, a hint replaces the dialogs: the item's own text if there is one, else a
  // general text.
  if (drops.empty()) {
    const std::string key = "itemused" + std::to_string(itemId);
    const std::string text = localizedString(key);
    // A text equal to its key counts as missing, for example "itemused7" returned for item 7.
    return showHint(text == key ? localizedString("error10") : text);
  }
  engine::Node* running = engine::Stage::shared().running();
  if (!running) return;
  auto* player = new SequentialUIPlayer(running, nullptr);
  // The drop dialogs are queued in the player; an entry whose dialog cannot be made is skipped.
  for (const auto& [item, count] : drops) {
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
  }
  engine::Node* animation = isPackage(itemId) ? loadCCB(kOpenPackageLayout) : nullptr;
  // Covers both ordinary items and a package whose animation layout did not load: the dialogs
  // start at once.
  if (!animation) return player->show(0);
  addChild(animation);
  // For a package, the dialogs wait for the callback given to the animation.
  playCCBAnimation(animation, "Default Timeline", CallbackHelper::create([player] { player->show(0); }));
}

void BagScene::ChangeNameCb() {
  // Ends the busy state that useItem began when it opened the rename dialog.
  _busy = false;
  updateItemList();
  reloadKeepingOffset();
  showHint(localizedString("msg_12"));
}

int BagScene::cellCount(engine::CellList*) { return static_cast<int>(_items.size()); }

engine::Size BagScene::cellSize(engine::CellList*) {
  static const float height = [] {
    // Loads the bare layout, because BagItem::make needs a real item. The height is measured once,
    // while the width is read from the holder at each call.
    engine::Retained<engine::Node> row(loadCCB(BagItem::kLayout, "BagItem", BagItemBuilderLoader::loader()));
    return row ? row->contentSize().height : 0.0f;
  }();
  return engine::Size{_tableViewHolder ? _tableViewHolder->contentSize().width : 0.0f, height};
}

engine::ListCell* BagScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // Rows cannot be refilled, so a reused cell drops its old row and gets a new one.
  cell->removeAllChildren(true);
  if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return cell;
  // If no row can be made, the cell stays empty but still takes up its place in the list.
  if (BagItem* row = BagItem::make(_items[static_cast<std::size_t>(index)], this)) cell->addChild(row, 0, kRowTag);
  return cell;
}

bool BagScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler BagScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Closing is the one action this layout may bind on the scene; the item buttons are bound by
  // their own rows.
  if (target != static_cast<engine::RefCounted*>(this) || name != "closeClicked") return {};
  return [](engine::Node*) { GameManager::sharedGameManager()->popScene(3); };
}

// The scene itself offers no button handlers, whatever the name.
engine::ActionBinder::ButtonHandler BagScene::bindButton(engine::RefCounted*, const std::string&) { return {}; }
