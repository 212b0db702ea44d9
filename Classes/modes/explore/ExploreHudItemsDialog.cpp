/*
 * Lists the user's items that can be used on an explore map and uses one when its row is tapped.
 * _items is a filtered copy of the user's items and backs the list's callbacks. A tap sends one
 * request, and its reply updates the user, then _items, then the list. _requesting allows only one
 * request at a time. Closing the dialog runs the back callback.
 */
#include "modes/explore/ExploreHudItemsDialog.h"

#include <json/json.h>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "modes/explore/ExploreHudItem.h"
#include "modes/explore/ExplorePosts.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"

namespace {

constexpr const char* kLogTag = "explore";
constexpr int kRowTag = 1;

// Only prototypes with showtype 1 or 3 are accepted; an item without a table row is left out.
bool usableOnMap(const Item& item) {
  const ItemPrototype* row = DBTableBase<ItemPrototype, int>::findByID(item.itemId);
  return row && (row->showtype == 1 || row->showtype == 3);
}

ExploreHudItem* rowOf(engine::ListCell* cell) {
  return cell ? dynamic_cast<ExploreHudItem*>(cell->childByTag(kRowTag)) : nullptr;
}

}  // namespace

ExploreHudItemsDialog::ExploreHudItemsDialog() { _members.add("_tableViewLayer", &_tableViewLayer); }

ExploreHudItemsDialog* ExploreHudItemsDialog::create() { return engine::makeAutoreleased<ExploreHudItemsDialog>(); }

ExploreHudItemsDialog* ExploreHudItemsDialog::make() {
  return dynamic_cast<ExploreHudItemsDialog*>(
      loadCCB(kLayout, "ExploreHudItemsDialog", ExploreHudItemsDialogBuilderLoader::loader()));
}

bool ExploreHudItemsDialog::init() {
  if (!DialogLayer::init()) return false;
  _backCallback.reset();
  _requesting = false;
  resetItems();
  return true;
}

// Row numbers index this copy, so every rebuild while the list exists must be followed by
// reloadData().
void ExploreHudItemsDialog::resetItems() {
  _items.clear();
  for (const Item& item : User::Self()->getItems())
    if (usableOnMap(item)) _items.push_back(item);
}

void ExploreHudItemsDialog::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The list takes its size and place from this layout node, so it can only be built once the
  // members are bound; without the node there is no list.
  if (!requireNode<engine::Node>(_tableViewLayer)) return;
  _table = engine::CellList::create(this, _tableViewLayer->contentSize());
  if (!_table) return;
  _table->setListener(this);
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setFillOrder(engine::FillOrder::TopDown);
  _table->setAnchor(_tableViewLayer->anchor());
  _table->setPosition(_tableViewLayer->position());
  // The list becomes a sibling of the placeholder, not its child, which is why it copies the
  // placeholder's anchor and position.
  if (engine::Node* holder = _tableViewLayer->parent()) holder->addChild(_table.get());
  _table->reloadData();
}

int ExploreHudItemsDialog::cellCount(engine::CellList*) { return static_cast<int>(_items.size()); }

engine::Size ExploreHudItemsDialog::cellSize(engine::CellList*) {
  if (!_rowMeasured) {
    // Set before the attempt, so a layout that fails to load is not tried again for each size
    // query; _rowSize then keeps its initial value.
    _rowMeasured = true;
    if (ExploreHudItem* sample = ExploreHudItem::make()) _rowSize = sample->contentSize();
  }
  return _rowSize;
}

engine::ListCell* ExploreHudItemsDialog::cellAt(engine::CellList* list, int index) {
  // at() throws on a bad index, so the list must have been reloaded since _items last changed.
  const Item& item = _items.at(static_cast<std::size_t>(index));
  engine::ListCell* cell = list->dequeueCell();
  // A dequeued cell that already holds a row is only refilled; otherwise a new cell is made, which
  // stays empty if the row's layout cannot be loaded.
  if (ExploreHudItem* row = rowOf(cell)) {
    row->updateUI(item);
    return cell;
  }
  cell = engine::ListCell::create();
  if (ExploreHudItem* row = ExploreHudItem::make(item)) cell->addChild(row, 0, kRowTag);
  return cell;
}

void ExploreHudItemsDialog::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) useItem(cell->index());
}

void ExploreHudItemsDialog::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (ExploreHudItem* row = rowOf(cell)) row->setHighlight(true);
}

void ExploreHudItemsDialog::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (ExploreHudItem* row = rowOf(cell)) row->setHighlight(false);
}

void ExploreHudItemsDialog::backClicked(engine::Node*) {
  // Removal from the parent may drop the last reference, and _backCallback is still read
  // afterwards.
  engine::Retained<ExploreHudItemsDialog> keep(this);
  hide();
  removeFromParent(true);
  // Moved out of the member so that a second tap on back cannot run it again.
  engine::Retained<CallbackHelper> callback = std::move(_backCallback);
  if (callback) callback->scheduleOnce();
}

void ExploreHudItemsDialog::shopClicked(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kSceneStore, kTransitionFadeBack);
}

// Tells whether the menu's position lies within the list's visible area. Both positions are
// converted to world space, because the two nodes may have different parents. The list's position
// is taken as the lower left corner and the edges count as inside: at (100, 50) with size 200 x
// 300, x from 100 to 300 and y from 50 to 350 match.
bool ExploreHudItemsDialog::isMenuInsideTable(engine::Node* menu) const {
  if (!menu || !_table || !menu->parent()) return false;
  engine::Point at = menu->parent()->toWorldSpace(menu->position());
  engine::Point origin = _table->parent() ? _table->parent()->toWorldSpace(_table->position()) : _table->position();
  engine::Size size = _table->contentSize();
  return at.x >= origin.x && at.x <= origin.x + size.width && at.y >= origin.y && at.y <= origin.y + size.height;
}

void ExploreHudItemsDialog::useItem(int row) {
  // Taps during a running request are dropped, which keeps a quick double tap from using two
  // items.
  if (_requesting || row < 0 || static_cast<std::size_t>(row) >= _items.size()) return;
  _requesting = true;
  int proto = _items[static_cast<std::size_t>(row)].itemId;
  // One piece is used per tap; for item 12 the body is data={"id":12,"num":1}.
  const std::string body = "data={\"id\":" + std::to_string(proto) + ",\"num\":1}";
  explore_posts::send(
      servlet::kUseItemServlet, body, std::to_string(proto), this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
  GameManager::sharedGameManager()->showActivityIndicator(this);
}

void ExploreHudItemsDialog::recv(engine::HttpService*, const engine::HttpResult& response) {
  // Keeps the dialog alive to the end of this method, whatever the calls below release.
  engine::Retained<ExploreHudItemsDialog> keep(this);
  // Cleared before the reply is read, so that a failed request does not leave the list dead to
  // taps.
  _requesting = false;
  GameManager* gm = GameManager::sharedGameManager();
  Json::Value reply;
  if (!explore_posts::readDialogReply(response, reply)) return;
  engine::Log::logf(engine::LogLevel::Info, kLogTag, "Use PVE item resp: %s", reply.toStyledString().c_str());
  GameEventManager::shared()->checkUserData(reply, "pve使用道具");
  // The user is loaded before the error code is looked at, so a refused use also refreshes the
  // list and notifies the other screens. resetItems reads the user and must come after this.
  User::Self()->LoadFromJson(reply);
  resetItems();
  if (_table) _table->reloadData();
  engine::Notifier::shared().post(notification::kRoleUpdated);
  const Json::Value& code = reply["errorCode"]["code"];
  // A missing or non-integer code counts as success, as does 0.
  if (code.isInt() && code.asInt() != 0) {
    const Json::Value& desc = reply["errorCode"]["desc"];
    gm->showMessageBox(desc.isString() ? desc.asString() : std::string());
    return;
  }
  // The hint's key ends in the request's tag, for example "itemused12" for tag 12; an item without
  // a text of its own gets the "error10" text.
  std::string text = localizedString("itemused" + (response.call() ? response.call()->tag() : std::string()));
  if (text.empty()) text = localizedString("error10");
  if (HintDialog* hint = HintDialog::make(text)) {
    addChild(hint);
    hint->show();
  }
}

engine::ActionBinder::TapHandler ExploreHudItemsDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  // Only names aimed at this dialog are answered; for others an empty handler is returned.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "shopClicked") return [this](engine::Node* sender) { shopClicked(sender); };
  return {};
}

bool ExploreHudItemsDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
