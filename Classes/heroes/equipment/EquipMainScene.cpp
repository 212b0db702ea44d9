/*
 * Runs the equipment screen, whose grid shows either owned pieces to improve or formulae to
 * combine, as the static _viewName says. A tap opens a panel whose callbacks send a request, with
 * the action and the id packed into the request's tag. onHttpRequestCompleted loads the reply into
 * User, refreshes _equipList and uses the tag to choose the result to show. _busy is set before
 * such a request and stays set until its outcome has been handled, in some cases after an
 * animation. Improvements that follow a combine go through EquipModel instead and come back as
 * notifications.
 */
#include "heroes/equipment/EquipMainScene.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <set>

#include <json/json.h>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "base/LoadCCB.h"
#include "data/FormulaCombinePrototype.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "heroes/equipment/EquipCombineCell.h"
#include "heroes/equipment/EquipCombineLayer.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipImproveCell.h"
#include "heroes/equipment/EquipImproveResult.h"
#include "heroes/equipment/EquipModel.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"
#include "runtime/AnimationUtil.h"
#include "runtime/CCBAnimationDelegate.h"
#include "runtime/DialogLayer.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

constexpr const char* kLogTag = "game";
constexpr const char* kDefaultTimeline = "Default Timeline";
constexpr const char* kCombineLock = "equipcombine";
// The network text, for a reply that cannot be read.
constexpr const char* kNetworkTextKey = "msg_2";
// Kinds of the screen's own requests, told apart by the tag's prefix.
enum class ReplyKind { Improve, ContImprove, Inside, ContInside, Combine, Unknown };

// Ties the first word of a request tag to the kind of reply, and to the reason text handed to
// checkUserData with that reply.
struct TagPrefix {
  const char* word;
  ReplyKind kind;
  const char* reason;
};

// In matching order; a tag matches the first word it begins with.
constexpr TagPrefix kPrefixes[] = {
    {"improve", ReplyKind::Improve, "装备强化"}, {"cont-improve", ReplyKind::ContImprove, "装备连续强化"},
    {"inside", ReplyKind::Inside, "装备强化"},   {"cont-inside", ReplyKind::ContInside, "装备连续强化"},
    {"combine", ReplyKind::Combine, "装备合成"},
};

// The match is anchored at the start of the tag, so "cont-improve42" is not taken for "improve".
// Null means the tag is none of this screen's.
const TagPrefix* prefixOf(const std::string& tag) {
  for (const TagPrefix& p : kPrefixes)
    if (tag.compare(0, std::char_traits<char>::length(p.word), p.word) == 0) return &p;
  return nullptr;
}

// The decimal id after the prefix; -1 when the rest is not a whole number.
int idAfter(const std::string& tag, const char* word) {
  const char* begin = tag.c_str() + std::char_traits<char>::length(word);
  const char* end = tag.c_str() + tag.size();
  int id = -1;
  auto [stop, failed] = std::from_chars(begin, end, id);
  // With the word "improve", the tag "improve42" gives 42, while "improve" and "improve42x" both
  // give -1.
  return failed == std::errc() && stop == end && begin != end ? id : -1;
}

// The continuous form differs by its extra type field. Even with an 11-character id the longer
// text takes 38 characters, so it fits the buffer.
std::string improveBody(int equipId, bool continuous) {
  char body[64];
  std::snprintf(body, sizeof body, continuous ? "data={\"type\":2, \"equipId\":%d}" : "data={\"equipId\":%d}", equipId);
  return body;
}

GameManager* manager() { return GameManager::sharedGameManager(); }

template <class Cell>
engine::Size measured() {
  // Each cell type instantiates its own static, so the two views keep separate sizes, each
  // measured on first use.
  static const engine::Size size = [] {
    engine::Retained<Cell> cell(Cell::make());
    return cell ? cell->contentSize() : engine::Size{};
  }();
  return size;
}

// The cell's content of the kind wanted: a reused cell holding another kind gets a fresh one.
template <class Cell>
Cell* contentOf(engine::ListCell* cell) {
  // A new cell has no tagged child, so the cast gives null and it takes the same path as a cell of
  // the wrong kind. When make fails, the cell is left empty and the caller gets null.
  if (auto* content = dynamic_cast<Cell*>(cell->childByTag(EquipMainScene::kCellTag))) return content;
  cell->removeAllChildren();
  Cell* content = Cell::make();
  if (content) cell->addChild(content, 0, EquipMainScene::kCellTag);
  return content;
}

}  // namespace

// Static, so the choice outlives the screen object: a screen opened later starts on the view last
// set.
std::string EquipMainScene::_viewName = EquipMainScene::kImproveView;

engine::Scene* EquipMainScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "EquipMainScene", EquipMainSceneLoader::loader())) scene->addChild(root);
  return scene;
}

EquipMainScene* EquipMainScene::create() { return engine::makeAutoreleased<EquipMainScene>(); }

EquipMainScene::EquipMainScene() {
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_combineButton", &_combineButton);
  _members.add("_equipButton", &_equipButton);
  _members.add("_gold", &_gold);
  _members.add("_noEquipLabel", &_noEquipLabel);
  _members.add("_noFormulaLabel", &_noFormulaLabel);
}

// The observers capture a bare `this`, so none may remain once the screen is gone, whether or not
// onExit ran.
EquipMainScene::~EquipMainScene() { engine::Notifier::shared().removeAll(this); }

EquipImproveResult* EquipMainScene::resultDialog() const { return _resultDialog.get(); }

void EquipMainScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The list is filled and sorted before the grid exists, because reloadData draws its cells from
  // it. The hints come last, since they depend on the grid's cell count.
  updateEquipList();
  sortEquipList();
  updateGold();
  if (engine::ImageTapItem* tab = improveView() ? _equipButton : _combineButton) tab->selected();
  if (_tableViewHolder) {
    _grid = engine::CellGrid::create(this, _tableViewHolder->contentSize());
    _grid->setDirection(engine::ScrollDirection::Vertical);
    _grid->setPosition(engine::Point::Zero);
    _grid->setAnchor(engine::Point::Zero);
    _grid->setFillOrder(engine::FillOrder::TopDown);
    _grid->setColumns(kColumns);
    _grid->setListener(this);
    _grid->reloadData();
    _tableViewHolder->addChild(_grid.get());
  }
  updateHints();
}

void EquipMainScene::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& n = engine::Notifier::shared();
  n.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { roleUpdated(); });
  n.observe(this, EquipModel::kEquipSold, [this](engine::RefCounted*) { equipSold(); });
  n.observe(this, EquipModel::kEquipPutOnTookOff, [this](engine::RefCounted*) { equipPutOnTookOff(); });
  n.observe(this, notification::kEquipContImproved, [this](engine::RefCounted*) { equipContImproved(); });
  n.observe(this, notification::kEquipImproved, [this](engine::RefCounted*) { equipImproved(); });
  for (const char* failed : {notification::kEquipImproveFailed, notification::kEquipContImproveFailed}) {
    n.observe(this, failed, [this](engine::RefCounted* payload) {
      // The failure text travels as a boxed string; any other payload, or none, becomes an empty
      // text.
      auto* text = dynamic_cast<engine::BoxedString*>(payload);
      equipImproveError(text ? text->value() : std::string());
    });
  }
}

void EquipMainScene::onExit() {
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

void EquipMainScene::showTabs() {
  const bool improve = _viewName == kImproveView;
  // An unknown view name leaves both tabs as they are.
  if (!improve && _viewName != kCombineView) return;
  if (_equipButton) improve ? _equipButton->selected() : _equipButton->unselected();
  if (_combineButton) improve ? _combineButton->unselected() : _combineButton->selected();
}

void EquipMainScene::setView(const std::string& name) {
  _viewName = name;
  showTabs();
  // The old scroll offset belongs to the other view's cells, so it is not carried over.
  reloadTable(false);
}

void EquipMainScene::reloadTable(bool keepOffset) {
  // The offset is read before the reload and put back after it, so that a refresh does not move
  // the player's place in the list.
  engine::Point offset = _grid && keepOffset ? _grid->offset() : engine::Point::Zero;
  // The combine view needs no such step: its cells read the formulae straight from User.
  if (improveView()) updateEquipList();
  if (_grid) {
    _grid->reloadData();
    if (keepOffset) _grid->setOffset(offset, false);
  }
  updateHints();
}

// Merges the owned pieces into the list instead of copying them over, so that pieces keep their
// places after an improvement. With 8, 3, 5 listed and 3, 8, 9 owned, 3 and 8 are updated where
// they stand, 9 is appended and 5 is erased, which leaves 8, 3, 9. Pointers obtained from listed()
// must not be used across this call.
void EquipMainScene::updateEquipList() {
  const std::vector<Equip>& owned = User::Self()->getEquips();
  std::set<int> ids;
  for (const Equip& piece : owned) {
    ids.insert(piece.id);
    auto entry = std::find_if(_equipList.begin(), _equipList.end(), [&](const Equip& e) { return e.id == piece.id; });
    if (entry != _equipList.end()) {
      *entry = piece;
    } else {
      _equipList.push_back(piece);
    }
  }
  _equipList.erase(
      std::remove_if(_equipList.begin(), _equipList.end(), [&](const Equip& e) { return !ids.count(e.id); }),
      _equipList.end());
}

// Worn pieces come first, then higher rarity, level, equipId and id, each field deciding only when
// the earlier ones tie. A worn piece at level 1 therefore stands before an unworn one at level 50.
// Comparing a piece with itself gives false, as the sort requires.
bool EquipMainScene::sortsBefore(const Equip& a, const Equip& b) {
  const bool wornA = a.cardId > 0;
  const bool wornB = b.cardId > 0;
  if (wornA != wornB) return wornA;
  if (a.getRarity() != b.getRarity()) return a.getRarity() > b.getRarity();
  if (a.equipLevel != b.equipLevel) return a.equipLevel > b.equipLevel;
  if (a.equipId != b.equipId) return a.equipId > b.equipId;
  return a.id > b.id;
}

void EquipMainScene::sortEquipList() { std::stable_sort(_equipList.begin(), _equipList.end(), &sortsBefore); }

void EquipMainScene::updateHints() {
  // Both hints are hidden first, so at most one is visible afterwards. A missing grid counts as an
  // empty one.
  if (_noEquipLabel) _noEquipLabel->setVisible(false);
  if (_noFormulaLabel) _noFormulaLabel->setVisible(false);
  if (_grid && _grid->cellCount() > 0) return;
  if (engine::Node* hint = improveView() ? _noEquipLabel : _noFormulaLabel) hint->setVisible(true);
}

void EquipMainScene::updateGold() { setLabelText(_gold, std::to_string(User::Self()->gold)); }

// The pointer leads into _equipList and holds only until that list next changes; copy the piece to
// keep it longer.
const Equip* EquipMainScene::listed(int equipId) const {
  auto entry = std::find_if(_equipList.begin(), _equipList.end(), [&](const Equip& e) { return e.id == equipId; });
  return entry == _equipList.end() ? nullptr : &*entry;
}

int EquipMainScene::cellCount(engine::CellList*) {
  // User can change before the list is merged again, and the smaller size keeps each index inside
  // the list: with 12 owned and 10 listed, the grid gets 10 cells.
  if (improveView()) return static_cast<int>(std::min(User::Self()->getEquips().size(), _equipList.size()));
  return static_cast<int>(User::Self()->getFormulae().size());
}

engine::Size EquipMainScene::cellSize(engine::CellList*) {
  return improveView() ? measured<EquipImproveCell>() : measured<EquipCombineCell>();
}

engine::ListCell* EquipMainScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0) return cell;
  if (improveView()) {
    EquipImproveCell* content = contentOf<EquipImproveCell>(cell);
    if (content && static_cast<std::size_t>(index) < _equipList.size()) content->replaceUI(_equipList[index], this);
    return cell;
  }
  EquipCombineCell* content = contentOf<EquipCombineCell>(cell);
  // Held in one local so that the size check and the iterator refer to the same container. The
  // index is simply the recipe's place in iteration order.
  const User::Formulae formulae = User::Self()->getFormulae();
  if (content && static_cast<std::size_t>(index) < formulae.size()) {
    auto recipe = std::next(formulae.begin(), index);
    content->replaceUI(recipe->first, recipe->second, this);
  }
  return cell;
}

// The content's type is checked as well as the view, so a blank cell or one of the other kind does
// nothing. An improve cell passes on just its id, and the piece is then looked up afresh in User.
void EquipMainScene::touched(engine::CellList*, engine::ListCell* cell) {
  engine::Node* content = cell ? cell->childByTag(kCellTag) : nullptr;
  if (_viewName == kCombineView) {
    if (auto* recipe = dynamic_cast<EquipCombineCell*>(content)) iconInCombineClicked(recipe);
  } else if (_viewName == kImproveView) {
    if (auto* piece = dynamic_cast<EquipImproveCell*>(content)) iconInImproveClicked(piece->piece().id);
  }
}

void EquipMainScene::iconInImproveClicked(int equipId) {
  if (_busy || !parent()) return;
  const Equip& piece = User::Self()->getEquipByDBId(equipId);
  if (piece.isNull()) return;
  // The detail is added to this screen's parent, so it can outlive the screen; its callbacks hold
  // a weak reference and do nothing once the screen is gone.
  engine::WeakRef<EquipMainScene> self(this);
  // Makes the two callbacks, single and continuous, which differ only in the flag they pass on.
  auto improve = [self, equipId](bool continuous) {
    return CallbackHelper::create([self, equipId, continuous] {
      if (EquipMainScene* screen = self.get()) screen->actionImprove(equipId, continuous);
    });
  };
  EquipDetail* detail = EquipDetail::makeForImprove(piece, improve(false), improve(true));
  if (!detail) return;
  detail->setOnCompleteCallback(CallbackHelper::create([self] {
    if (EquipMainScene* screen = self.get()) screen->updateEquipList();
  }));
  detail->setOnDisplayDelegate([](DialogLayer*) { manager()->launchTutorialFromUI("equip-detail"); });
  parent()->addChild(detail);
  detail->show();
}

void EquipMainScene::iconInCombineClicked(EquipCombineCell* cell) {
  if (_busy || !cell || !parent()) return;
  EquipCombineLayer* panel = EquipCombineLayer::make(cell->recipe(), this);
  if (!panel) return;
  panel->setOnDisplayDelegate([](DialogLayer*) { manager()->launchTutorialFromUI("equip-combine"); });
  parent()->addChild(panel);
  panel->show();
}

// Recipe 12 with pieces 5 and 7 gives data={"compositeId":12,"equips":[5,7]} and a newline. The
// empty indentation keeps the JSON on one line, and the explicit array type makes an empty
// selection [] instead of null.
std::string EquipMainScene::combineBody(int recipeId, const std::vector<int>& pieces) {
  Json::Value request(Json::objectValue);
  request["compositeId"] = recipeId;
  Json::Value& equips = request["equips"] = Json::Value(Json::arrayValue);
  for (int id : pieces) equips.append(id);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return "data=" + Json::writeString(writer, request) + "\n";
}

// The tag is what later tells the reply handler which action was asked for and on which id.
// Callers set _busy first, and the indicator shown at the end is hidden when the reply arrives.
void EquipMainScene::makeRequest(const std::string& servlet, const std::string& tag, const std::string& body) {
  const std::string address = HttpHost::Host()->make(servlet, true);
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(address);
  call->setMethod(engine::HttpMethod::Post);
  call->setTag(tag);
  call->setBody(servletform::encodeBody(body));
  call->setCallback(this, [this](engine::HttpService* client, const engine::HttpResult& response) {
    onHttpRequestCompleted(client, response);
  });
  engine::HttpService::shared().send(call);
  // The address carries the session: only its redacted form is logged.
  engine::Log::logf(engine::LogLevel::Info, kLogTag, "%s&%s", engine::Log::redactUrl(address).c_str(), body.c_str());
  manager()->showActivityIndicator(this);
}

void EquipMainScene::actionImprove(int equipId, bool continuous) {
  if (_busy) return;
  _busy = true;
  // Copied before the request, because the reply overwrites the piece in User and the result
  // dialog needs its earlier state for comparison.
  _currentPiece = User::Self()->getEquipByDBId(equipId);
  makeRequest(servlet::kEnhancedEquipmentServlet,
              std::string(continuous ? "cont-improve" : "improve") + std::to_string(equipId),
              improveBody(equipId, continuous));
}

// Sent from the open result dialog. The "inside" tags, such as "cont-inside42", make the reply
// update that dialog instead of opening another. _currentPiece supplies just the id here, so its
// older level does no harm.
void EquipMainScene::improveAgain(bool continuous) {
  if (_busy) return;
  _busy = true;
  makeRequest(servlet::kEnhancedEquipmentServlet,
              std::string(continuous ? "cont-inside" : "inside") + std::to_string(_currentPiece.id),
              improveBody(_currentPiece.id, continuous));
}

void EquipMainScene::actionCombine(EquipCombineLayer* panel) {
  // The panel and its recipe are checked before _busy is set; returning after that point without a
  // request would leave the screen locked.
  if (_busy || !panel || !panel->recipe()) return;
  _busy = true;
  const int recipeId = panel->recipe()->getId();
  makeRequest(servlet::kCompositeEquipServlet, "combine" + std::to_string(recipeId),
              combineBody(recipeId, panel->getSelectedUserEquips()));
}

void EquipMainScene::closeResultDialog() {
  // The member is cleared before onComplete, so code run from there finds no open dialog, while
  // the local reference keeps the object alive until it has been removed.
  engine::Retained<EquipImproveResult> dialog(_resultDialog.get());
  _resultDialog.reset();
  if (!dialog) return;
  dialog->onComplete();
  dialog->removeFromParent(true);
}

void EquipMainScene::openResultDialog(EquipImproveResult* dialog) {
  _resultDialog = dialog;
  addChild(dialog);
  dialog->setVisible(true);
  dialog->show();
}

// Ends a failed request: the result dialog goes, the text is shown and _busy is released so that
// the player can try again.
void EquipMainScene::error(const std::string& text) {
  closeResultDialog();
  manager()->showMessageBox(text);
  _busy = false;
}

// Ends a request that has nothing more to show. The scroll position is kept.
void EquipMainScene::endWithReload() {
  _busy = false;
  reloadTable(true);
}

void EquipMainScene::onHttpRequestCompleted(engine::HttpService*, const engine::HttpResult& response) {
  // The steps below notify other objects and close dialogs, which could release this screen while
  // it is still working.
  engine::Retained<EquipMainScene> keep(this);
  manager()->hideActivityIndicator();
  if (!manager()->checkResponse(response)) {
    _busy = false;
    return;
  }
  std::vector<char> bytes(response.body().begin(), response.body().end());
  Json::Value reply;
  if (!readJsonData(&bytes, reply) || !reply.isObject()) {
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "EquipMainScene: reply is not a JSON object");
    error(localizedString(kNetworkTextKey));
    return;
  }
  const Json::Value& envelope = reply["errorCode"];
  const Json::Value& code = envelope.isObject() ? envelope["code"] : Json::Value::nullSingleton();
  // Success needs an integer code of 0. A reply with no errorCode object, or with a code of
  // another type, counts as a failure and shows the network text unless a desc string is present.
  if (!code.isInt() || code.asInt() != 0) {
    const Json::Value& desc = envelope.isObject() ? envelope["desc"] : Json::Value::nullSingleton();
    error(desc.isString() ? desc.asString() : localizedString(kNetworkTextKey));
    return;
  }
  const std::string tag = response.call() ? response.call()->tag() : std::string();
  const TagPrefix* prefix = prefixOf(tag);
  // Runs before LoadFromJson, while User still holds the state from before this reply.
  if (prefix) GameEventManager::shared()->checkUserData(reply, prefix->reason);
  User::Self()->LoadFromJson(reply);
  // Posted after the load, so that observers, this screen among them, read the new values.
  engine::Notifier::shared().post(notification::kRoleUpdated);
  // Has to come before the switch: showImproved and showCombined look up their piece in this list.
  updateEquipList();
  updateGold();
  switch (prefix ? prefix->kind : ReplyKind::Unknown) {
    case ReplyKind::Improve:
    case ReplyKind::ContImprove:
      showImproved(idAfter(tag, prefix->word), prefix->kind == ReplyKind::ContImprove);
      break;
    case ReplyKind::Inside:
    case ReplyKind::ContInside:
      showImprovedInside();
      break;
    case ReplyKind::Combine:
      showCombined(reply);
      break;
    // The data has been loaded by now even for an unknown tag; what is missing is a result to
    // show, so the request ends as an error.
    case ReplyKind::Unknown:
      error("Unknown response");
      break;
  }
}

// An id of -1 from an unreadable tag, like that of a piece no longer owned, normally finds no
// entry and ends in a plain reload.
void EquipMainScene::showImproved(int equipId, bool continuous) {
  const Equip* after = listed(equipId);
  if (!after) {
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "EquipMainScene: improved piece %d is not listed", equipId);
    endWithReload();
    return;
  }
  engine::WeakRef<EquipMainScene> self(this);
  // Wraps a step so that the grid is reloaded before it runs. The steps capture nothing, so each
  // converts to a plain function pointer, and the screen is passed in as an argument.
  auto then = [self](void (*step)(EquipMainScene*)) {
    return CallbackHelper::create([self, step] {
      if (EquipMainScene* screen = self.get()) {
        screen->reloadTable(true);
        step(screen);
      }
    });
  };
  EquipImproveResult* dialog = EquipImproveResult::make(_currentPiece, continuous, *after,
                                                        then([](EquipMainScene* s) { s->improveAgain(false); }),
                                                        then([](EquipMainScene* s) { s->_resultDialog.reset(); }),
                                                        then([](EquipMainScene* s) { s->improveAgain(true); }));
  if (!dialog) {
    endWithReload();
    return;
  }
  openResultDialog(dialog);
  dialog->improvedInside(nullptr);
  // Released without waiting for the animation, since the dialog's own buttons refuse input until
  // it ends.
  _busy = false;
}

// Unlike the first result, this one holds _busy until the animation is over and reloads the grid
// then. If the dialog was closed while the request ran, there is nothing to animate and the
// request ends at once.
void EquipMainScene::showImprovedInside() {
  EquipImproveResult* dialog = _resultDialog.get();
  if (!dialog) {
    endWithReload();
    return;
  }
  engine::WeakRef<EquipMainScene> self(this);
  dialog->improvedInside(CallbackHelper::create([self] {
    if (EquipMainScene* screen = self.get()) screen->endWithReload();
  }));
}

void EquipMainScene::showCombined(const Json::Value& reply) {
  // The reply lists the removed materials too: the new piece is the one added.
  int made = -1;
  const Json::Value& equips = reply["equip"];
  if (equips.isArray()) {
    for (const Json::Value& e : equips) {
      if (e.isObject() && e["modifyType"].isInt() && e["modifyType"].asInt() == 1 && e["id"].isInt()) {
        made = e["id"].asInt();
        break;
      }
    }
  }
  // When no entry qualified, made is still -1, and the lookup leads to the plain reload below.
  const Equip* listedPiece = listed(made);
  if (!listedPiece) {
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "EquipMainScene: the combine reply names no listed piece");
    endWithReload();
    return;
  }
  // Copied, because the callbacks below run later, when the list may have been merged again and
  // the pointer no longer holds.
  const Equip piece = *listedPiece;
  engine::WeakRef<EquipMainScene> self(this);
  // Improving from here goes through EquipModel, not makeRequest, so the result arrives as a
  // notification. The combined piece becomes the "before" state, and _combineModel is kept so that
  // equipContImproved can build its dialog from it.
  CallbackHelper* improve = CallbackHelper::create([self, piece] {
    EquipMainScene* screen = self.get();
    if (!screen) return;
    screen->_currentPiece = piece;
    screen->_combineModel = EquipModel::make(piece);
    screen->_combineModel->contImprove();
  });
  CallbackHelper* close = CallbackHelper::create([self] {
    if (EquipMainScene* screen = self.get()) screen->reloadTable(true);
  });
  EquipDetail* detail = EquipDetail::makeForCombineResult(piece, improve, close);
  if (detail) {
    addChild(detail);
    // Added now but hidden, so that it appears only after the combine animation.
    detail->setVisible(false);
  }
  DialogLayer* curtain = DialogLayer::create();
  engine::Node* animation = loadCCB(kCombineAnimation);
  if (animation) curtain->addChild(animation);
  addChild(curtain);
  curtain->show();
  engine::WeakRef<DialogLayer> shown(curtain);
  engine::WeakRef<EquipDetail> pending(detail);
  // Runs when the animation ends. Curtain, screen and detail may each be gone by then, so each is
  // checked on its own; the curtain goes first to uncover the detail.
  auto done = [self, shown, pending] {
    if (DialogLayer* c = shown.get()) c->removeFromParent(true);
    if (EquipMainScene* screen = self.get()) screen->_busy = false;
    if (EquipDetail* d = pending.get()) {
      d->setVisible(true);
      d->show();
      playCCBAnimation(d, kDefaultTimeline);
    }
    manager()->launchTutorialFromUI("combine-success");
  };
  // Without an animation no end event will come, so the finishing step runs directly; otherwise
  // _busy would stay set and the detail hidden.
  if (!animation) {
    done();
    return;
  }
  playCCBAnimation(animation, kDefaultTimeline, CCBAnimationDelegate::create(kDefaultTimeline, done));
}

void EquipMainScene::equipContImproved() {
  reloadTable(true);
  // No dialog is open after the first improvement of a freshly combined piece, so one is built
  // from the kept model. Later rounds find it open and go straight to its animation.
  if (!_resultDialog && _combineModel) {
    std::shared_ptr<EquipModel> model = _combineModel;
    engine::WeakRef<EquipMainScene> self(this);
    // The shared pointer in each callback keeps this model alive even if another combine replaces
    // _combineModel.
    auto again = [self, model](bool continuous) {
      return CallbackHelper::create([self, model, continuous] {
        // Read before the model improves again, so _currentPiece holds the state from before the
        // next round.
        if (EquipMainScene* screen = self.get()) screen->_currentPiece = model->getEquip();
        continuous ? model->contImprove() : model->improve();
      });
    };
    CallbackHelper* back = CallbackHelper::create([self] {
      if (EquipMainScene* screen = self.get()) screen->_resultDialog.reset();
    });
    if (EquipImproveResult* dialog =
            EquipImproveResult::make(_currentPiece, true, model->getEquip(), again(false), back, again(true)))
      openResultDialog(dialog);
  }
  // Reached for a dialog just built as well as for one already open, so both play the animation.
  if (EquipImproveResult* dialog = _resultDialog.get()) dialog->improvedInside(nullptr);
}

void EquipMainScene::equipImproved() {
  reloadTable(true);
  if (EquipImproveResult* dialog = _resultDialog.get()) dialog->improvedInside(nullptr);
}

// Leaves _busy alone, unlike error(): that flag belongs to requests this screen sends itself.
void EquipMainScene::equipImproveError(const std::string& text) {
  closeResultDialog();
  manager()->showMessageBox(text);
}

void EquipMainScene::roleUpdated() { updateGold(); }

void EquipMainScene::equipSold() {
  updateEquipList();
  updateGold();
  reloadTable(true);
}

void EquipMainScene::equipPutOnTookOff() {
  updateEquipList();
  reloadTable(true);
}

void EquipMainScene::closeClicked(engine::Node*) { manager()->replaceSceneWithID(kSceneMainMenu, kTransitionFadeBack); }

void EquipMainScene::combineClicked(engine::Node*) {
  // While the function is locked the current view stays. The improve view has no such check.
  if (!manager()->checkFunctionIsLock(kCombineLock, true)) setView(kCombineView);
}

void EquipMainScene::equipClicked(engine::Node*) { setView(kImproveView); }

// Reloads elsewhere keep the pieces in their places, so a piece that gained levels moves up when
// the player sorts. The scroll offset is not restored, as the old one no longer points at the same
// pieces.
void EquipMainScene::sortClicked(engine::Node*) {
  updateEquipList();
  sortEquipList();
  reloadTable(false);
}

bool EquipMainScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler EquipMainScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are matched for this screen's own target alone. An empty handler tells the binder that
  // the name is not handled here.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "combineClicked") return [this](engine::Node* sender) { combineClicked(sender); };
  if (name == "equipClicked") return [this](engine::Node* sender) { equipClicked(sender); };
  if (name == "sortClicked") return [this](engine::Node* sender) { sortClicked(sender); };
  return {};
}
