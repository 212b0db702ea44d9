/*
 * Runs the Facebook invite screen, which fills from two independent chains started on entry:
 * login, player information and friend list on one side, the prize list from the game server on
 * the other. The busy indicator of the opening goes away when both have ended, whether well or
 * badly. Invites go to Facebook first and are then reported to the game server; a successful
 * report or prize claim fetches the prize list again, so the count and tiers come from the
 * server's answer. Facebook callbacks check a liveness token that exists between onEnter and
 * onExit.
 */
#include "social/FBInviteFriendsScene.h"

#include <json/value.h>

#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "data/DBTableBase.h"
#include "data/FacebookParamsPrototype.h"
#include "data/L10NPrototype.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/net/HttpResult.h"
#include "engine/scene/Stage.h"
#include "engine/services/AppConfig.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Sprite.h"
#include "net/NetTextureCache.h"
#include "net/ScreenServlet.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"
#include "social/FBInviteFriendsButtonCell.h"
#include "social/FBInviteFriendsCell.h"
#include "social/FBInviteFriendsTips.h"
#include "social/FacebookController.h"

namespace {

constexpr const char* kPrizeReason = "FB邀请奖励";
constexpr float kTipSeconds = 5.0f;

GameManager* manager() { return GameManager::sharedGameManager(); }

FacebookController* facebook() { return FacebookController::GetInstance(); }

void showText(const char* key) { manager()->showMessageBox(localizedString(key)); }

void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// The tier number doubles as the row's id in the table; callers handle a null row.
const FacebookParamsPrototype* prizeRow(int tier) { return DBTableBase<FacebookParamsPrototype, int>::findByID(tier); }

}  // namespace

// When the layout cannot be loaded the scene is still returned, just without content.
engine::Scene* FBInviteFriendsScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "InviteFriendsScene", FBInviteFriendsSceneLoader::loader()))
    scene->addChild(root);
  return scene;
}

FBInviteFriendsScene* FBInviteFriendsScene::create() { return engine::makeAutoreleased<FBInviteFriendsScene>(); }

FBInviteFriendsScene::FBInviteFriendsScene() {
  _members.add("_tableviewNode", &_tableviewNode);
  _members.add("_rewardButton", &_rewardButton);
  _members.add("_logo", &_logo);
  _members.add("_title", &_title);
  _members.add("_target", &_target);
  _members.add("_targetDone", &_targetDone);
  _members.add("_invitedNumber", &_invitedNumber);
  _members.add("_currentTask", &_currentTask);
}

// Repeats the names registered in the constructor, so a new member has to be added in both places.
// Null means either an unknown name or a member the layout did not bind.
engine::Node* FBInviteFriendsScene::boundMember(const std::string& name) const {
  const std::pair<const char*, engine::Node*> members[] = {{"_tableviewNode", _tableviewNode},
                                                           {"_rewardButton", _rewardButton},
                                                           {"_logo", _logo},
                                                           {"_title", _title},
                                                           {"_target", _target},
                                                           {"_targetDone", _targetDone},
                                                           {"_invitedNumber", _invitedNumber},
                                                           {"_currentTask", _currentTask}};
  for (const auto& [n, node] : members)
    if (name == n) return node;
  return nullptr;
}

// Tier buttons are children of _rewardButton whose tag is the tier number, starting at 1.
engine::Node* FBInviteFriendsScene::boundTier(int tier) const {
  return _rewardButton ? _rewardButton->childByTag(tier) : nullptr;
}

// Needs the members bound already: the grid takes its size and position from _tableviewNode and
// becomes its sibling, so both share one coordinate system. The friend list is still empty at this
// point; onFriends reloads the grid later.
void FBInviteFriendsScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (_tableviewNode) {
    _grid = engine::CellGrid::create(this, _tableviewNode->contentSize());
    _grid->setListener(this);
    _grid->setColumns(kColumns);
    _grid->setDirection(engine::ScrollDirection::Vertical);
    _grid->setFillOrder(engine::FillOrder::TopDown);
    _grid->setAnchor(engine::Point::Zero);
    _grid->setPosition(_tableviewNode->position());
    if (engine::Node* parent = _tableviewNode->parent()) parent->addChild(_grid.get());
    _grid->reloadData();
  }
  // Walks tags 1 to the child count, so tags are expected to run without gaps. With 4 children
  // tags 1 to 4 are tried, and a child that is no button cell is passed over.
  if (_rewardButton)
    for (int tag = 1; tag <= static_cast<int>(_rewardButton->childCount()); ++tag)
      if (auto* cell = dynamic_cast<FBInviteFriendsButtonCell*>(_rewardButton->childByTag(tag)))
        cell->setClickDelegate([this](FBInviteFriendsButtonCell* c) { onClickedButtonDelegate(c); });
}

void FBInviteFriendsScene::onEnter() {
  engine::InputLayer::onEnter();
  // Must come before any Facebook call, because each call takes a weak copy of this token. A fresh
  // token per entry also keeps answers to an earlier visit from being taken for this one.
  _liveness = std::make_shared<char>();
  _prizesReceived = false;
  _friendsReceived = false;
  manager()->showActivityIndicator(parent());
  if (facebook()->IsLoggedIn()) {
    askPlayerInfo();
  } else {
    // The login answer may arrive after the screen was left. The weak copy does not keep the token
    // alive, so expired() tells this before any member is touched.
    std::weak_ptr<char> here = _liveness;
    facebook()->LogIn([this, here](bool ok) {
      if (here.expired()) return;
      if (ok)
        askPlayerInfo();
      else
        friendChainFailed();
    });
  }
  // Started without waiting for Facebook, so the tiers can fill in even if the login fails.
  requestFBPrizeList();
}

void FBInviteFriendsScene::onExit() {
  // The stored Facebook callbacks hold the token weakly: from here on they do nothing.
  _liveness.reset();
  engine::InputLayer::onExit();
}

void FBInviteFriendsScene::askPlayerInfo() {
  std::weak_ptr<char> here = _liveness;
  facebook()->GetTorvikInformation([this, here](bool ok, std::string address, std::string text) {
    if (!here.expired()) onPlayerInfo(ok, address, text);
  });
}

// Second step of the friend chain: shows the title and logo, then asks for the friends. A logo
// address that cannot be opened skips just the picture; the chain goes on.
void FBInviteFriendsScene::onPlayerInfo(bool ok, const std::string& address, const std::string& text) {
  if (!ok) {
    friendChainFailed();
    return;
  }
  if (_title) setLabelText(_title, text);
  _pictureAddress = address;
  if (_logo && engine::isOpenableUrl(address)) NetTextureCache::loadSprite(_logo, address);
  std::weak_ptr<char> here = _liveness;
  facebook()->FetchFriendDetails([this, here](bool done, std::vector<FBFriendResult> friends) {
    if (!here.expired()) onFriends(done, std::move(friends));
  });
}

// A failed step counts as the end of the friend chain. Without setting the flag the indicator
// would wait for friends that are never going to arrive.
void FBInviteFriendsScene::friendChainFailed() {
  showText("fb_request_error");
  _friendsReceived = true;
  receivedOne();
}

// The chain is marked as ended before the result is looked at, so a failure releases the indicator
// too. On failure the friends and selection already held stay as they are.
void FBInviteFriendsScene::onFriends(bool ok, std::vector<FBFriendResult> friends) {
  _friendsReceived = true;
  receivedOne();
  if (!ok) {
    showText("fb_request_error");
    return;
  }
  _friends = std::move(friends);
  _selection.clear();
  // Entry i holds the flag and index of friend i, so a grid index reaches both _selection and
  // _friends directly. Replacing the friends therefore means rebuilding the selection with them.
  for (std::size_t i = 0; i < _friends.size(); ++i) _selection.emplace_back(false, static_cast<int>(i));
  // The grid was laid out empty: reloaded with its offset kept in range, so the first row is at the top.
  if (_grid) reloadTableData(_grid.get(), false);
}

// Called at the end of the friend chain; if the prize list is still out, responseFBPrizeList hides
// the indicator instead.
void FBInviteFriendsScene::receivedOne() {
  if (_friendsReceived && _prizesReceived) manager()->hideActivityIndicator();
}

// Shows the indicator for each request, so each handler has to see to hiding it again. The member
// pointer lets the three requests share this code while each keeps its own handler.
void FBInviteFriendsScene::post(const char* servlet, const std::string& body,
                                void (FBInviteFriendsScene::*handler)(engine::HttpService*,
                                                                      const engine::HttpResult&)) {
  manager()->showActivityIndicator(parent());
  screen_servlet::post(servlet, servlet, body, false, this,
                       [this, handler](engine::HttpService* client, const engine::HttpResult& response) {
                         (this->*handler)(client, response);
                       });
}

void FBInviteFriendsScene::requestFBPrizeList() {
  post("FBPrizeListServlet", "data={}", &FBInviteFriendsScene::responseFBPrizeList);
}

// The server gets display names alone, without the tokens: two friends A and B give
// {"inviters":["A","B"]}.
void FBInviteFriendsScene::requestInvite(const std::vector<FBFriendResult>& friends) {
  Json::Value request(Json::objectValue);
  Json::Value& names = request["inviters"] = Json::Value(Json::arrayValue);
  for (const FBFriendResult& f : friends) names.append(f.name);
  post("FBInviteServlet", screen_servlet::body(request), &FBInviteFriendsScene::responseInvite);
}

void FBInviteFriendsScene::requestGetPrize(int tier) {
  Json::Value request(Json::objectValue);
  request["prize_id"] = tier;
  post("FBGetPrizeServlet", screen_servlet::body(request), &FBInviteFriendsScene::responseGetPrize);
}

// True means the reply was read and its code is 0. A nonzero code is shown to the player with the
// server's own description, so callers simply return on false.
bool FBInviteFriendsScene::readReply(const engine::HttpResult& response, Json::Value& reply) {
  if (!manager()->checkResponse(response) || !screen_servlet::read(response, reply)) return false;
  if (screen_servlet::code(reply) != 0) {
    manager()->showMessageBox(screen_servlet::desc(reply));
    return false;
  }
  return true;
}

void FBInviteFriendsScene::responseFBPrizeList(engine::HttpService*, const engine::HttpResult& response) {
  engine::Retained<FBInviteFriendsScene> keep(this);
  // Set before the reply is checked, so a failed request also counts as ended. On later refreshes
  // _friendsReceived is normally set already and the indicator goes at once; on entry it may have
  // to wait for the friends.
  _prizesReceived = true;
  if (_friendsReceived) manager()->hideActivityIndicator();
  Json::Value reply;
  if (!readReply(response, reply)) return;
  // The invited count is the length of the list of names; a missing or malformed list counts as 0.
  _invited = reply["inviters"].isArray() ? static_cast<int>(reply["inviters"].size()) : 0;
  if (_invitedNumber) setLabelText(_invitedNumber, std::to_string(_invited));
  // Always sized to kTiers, whatever the server sends: surplus entries are ignored, while missing
  // ones or ones that are no objects keep the default FBPrize. showTiers and the click handler
  // index into it relying on this size.
  _prizes.assign(kTiers, FBPrize());
  const Json::Value& prizes = reply["prizes"];
  for (int i = 0; i < kTiers && prizes.isArray() && i < static_cast<int>(prizes.size()); ++i) {
    const Json::Value& p = prizes[i];
    if (!p.isObject()) continue;
    // Accepts a bool or an integer: true or 1 means claimed, while 0, a missing field or another
    // type means not claimed.
    _prizes[i].claimed = p["is_get"].isBool() ? p["is_get"].asBool() : (p["is_get"].isInt() && p["is_get"].asInt());
    _prizes[i].need = p["need"].isInt() ? p["need"].asInt() : 0;
    _prizes[i].prizeId = p["prize_id"].isInt() ? p["prize_id"].asInt() : 0;
  }
  showTiers();
}

// Empty when the table has no row for the tier.
std::string FBInviteFriendsScene::tierName(int tier) const {
  const FacebookParamsPrototype* row = prizeRow(tier);
  return row ? localizedString(row->name) : std::string();
}

// Needs _prizes filled to kTiers, which responseFBPrizeList does just before the call. First sets
// each button, then chooses the task text from the needs around the invited count.
void FBInviteFriendsScene::showTiers() {
  const int buttons = _rewardButton ? static_cast<int>(_rewardButton->childCount()) : 0;
  for (int t = 1; t <= buttons && t <= kTiers; ++t) {
    auto* cell = dynamic_cast<FBInviteFriendsButtonCell*>(_rewardButton->childByTag(t));
    if (!cell) continue;
    const FBPrize& prize = _prizes[static_cast<std::size_t>(t - 1)];
    cell->setHasGetSprite(prize.claimed);
    // An unclaimed tier stays enabled even when it is not reached yet, because tapping it then
    // opens the tip about it.
    cell->setButton(!prize.claimed);
    // Reaching the need exactly is enough: with a need of 5, the effect runs from 5 invited on.
    const bool ready = !prize.claimed && _invited >= prize.need;
    cell->setFX(ready);
    if (ready && _currentTask) setLabelText(_currentTask, tierName(t));
  }
  show(_target, true);
  show(_targetDone, false);
  // The current task is the tier whose need is not yet exceeded. With a first need of 5, counts
  // from 0 to 5 name tier 1, replacing any text the loop above set.
  if (_invited <= _prizes[0].need) {
    if (_currentTask) setLabelText(_currentTask, tierName(1));
  } else if (_invited > _prizes[kTiers - 1].need) {
    show(_target, false);
    show(_targetDone, true);
  } else {
    // Finds neighbouring tiers with the count between them. With needs 5 and 10 for tiers 1 and 2,
    // a count of 7 or 10 gives tier 2, as 10 >= 7 and 5 < 7. A match exists here because the first
    // need is below the count and the last is not.
    for (int t = 2; t <= kTiers; ++t)
      if (_prizes[t - 1].need >= _invited && _prizes[t - 2].need < _invited) {
        if (_currentTask) setLabelText(_currentTask, tierName(t));
        break;
      }
  }
}

void FBInviteFriendsScene::responseInvite(engine::HttpService*, const engine::HttpResult& response) {
  engine::Retained<FBInviteFriendsScene> keep(this);
  manager()->hideActivityIndicator();
  Json::Value reply;
  // The count is not raised locally; the new prize list brings it along with the tier states.
  if (readReply(response, reply)) requestFBPrizeList();
}

void FBInviteFriendsScene::responseGetPrize(engine::HttpService*, const engine::HttpResult& response) {
  engine::Retained<FBInviteFriendsScene> keep(this);
  manager()->hideActivityIndicator();
  Json::Value reply;
  if (!readReply(response, reply)) return;
  // The prize reaches the player object, so gems and items show what was received.
  GameEventManager::shared()->checkUserData(reply, kPrizeReason);
  User::Self()->LoadFromJson(reply);
  if (reply["drop"].isObject()) {
    // The drop is shown on whichever scene is running when the answer comes, which need not be
    // this one; without a running scene or items no dialog is queued.
    PvEServerResponse::ItemList items = PvEServerResponse(reply).getItemsFromJson(reply["drop"], true);
    engine::Scene* running = engine::Stage::shared().running();
    if (!items.empty() && running) {
      auto* queue = new SequentialUIPlayer(running, nullptr);
      // An item whose dialog cannot be made is left out, and the others are still queued.
      for (const auto& [item, count] : items)
        if (ConfirmDialog* dropped = DroppedItemConfirmDialog::create(item, count)) queue->add(dropped);
      queue->show(0);
    }
  }
  // Fetched again so that the claimed mark and the disabled button follow from the server's state.
  requestFBPrizeList();
}

// Until a prize list has been read _prizes is empty and taps do nothing. After that the cell's tag
// picks the tier: with a need of 10, a count of 7 opens the tip and a count of 10 asks for the
// prize.
void FBInviteFriendsScene::onClickedButtonDelegate(FBInviteFriendsButtonCell* cell) {
  if (!cell || _prizes.empty()) return;
  const int tier = cell->tag();
  if (tier < 1 || tier > kTiers) return;
  if (_invited < _prizes[static_cast<std::size_t>(tier - 1)].need) {
    const FacebookParamsPrototype* row = prizeRow(tier);
    if (!row) return;
    if (FBInviteFriendsTips* tips = FBInviteFriendsTips::make(row->name, row->description, kTipSeconds)) {
      addChild(tips);
      tips->show();
    }
    return;
  }
  requestGetPrize(tier);
}

// Flips the flag in _selection, then has the grid update that one cell, which picks up the new
// flag in cellAt. The range check also covers taps while no friends are loaded.
void FBInviteFriendsScene::toggleFriend(int index) {
  if (index < 0 || index >= static_cast<int>(_selection.size())) return;
  bool& selected = _selection[static_cast<std::size_t>(index)].first;
  selected = !selected;
  if (_grid) _grid->updateCellAtIndex(index);
}

engine::ListCell* FBInviteFriendsScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  // The friend row is built once per list cell and found again by kCellTag. If its layout cannot
  // be loaded, the list cell stays blank.
  if (!cell) {
    cell = engine::ListCell::create();
    if (FBInviteFriendsCell* row = FBInviteFriendsCell::createLayer()) cell->addChild(row, 0, kCellTag);
  }
  auto* row = dynamic_cast<FBInviteFriendsCell*>(cell->childByTag(kCellTag));
  // A reused cell still shows the friend it held before, so picture, name and mark are set on each
  // pass. The mark comes from _selection, which is why a choice survives scrolling.
  if (row && index >= 0 && index < static_cast<int>(_friends.size())) {
    const FBFriendResult& f = _friends[static_cast<std::size_t>(index)];
    row->setFBPicture(f.picture.c_str());
    row->setFBName(f.name.c_str());
    row->setSelected(index < static_cast<int>(_selection.size()) && _selection[static_cast<std::size_t>(index)].first);
  }
  return cell;
}

void FBInviteFriendsScene::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) toggleFriend(cell->index());
}

// Collects the marked friends in list order when the button is tapped; with none marked the player
// gets a message and nothing is sent.
void FBInviteFriendsScene::onClickedSend(engine::Node*) {
  _chosen.clear();
  for (const auto& [selected, index] : _selection)
    if (selected && index >= 0 && index < static_cast<int>(_friends.size()))
      _chosen.push_back(_friends[static_cast<std::size_t>(index)]);
  if (_chosen.empty()) {
    showText("fb_error2");
    return;
  }
  std::weak_ptr<char> here = _liveness;
  // The game server hears of the invites after Facebook reports success, so a failed or cancelled
  // request is not counted. responseInvite then refreshes the tiers.
  facebook()->SendRequestInvite(_chosen, [this, here](bool ok) {
    if (here.expired()) return;
    if (!ok) {
      showText("fb_request_error");
      return;
    }
    requestInvite(_chosen);
    // Added to the parent where there is one, otherwise to this screen itself.
    if (HintDialog* hint = HintDialog::make(localizedString("fb_error4"))) {
      (parent() ? parent() : this)->addChild(hint);
      hint->show();
    }
  });
}

// Sharing ends with a hint: unlike an invite it is not reported to the game server, and the prize
// list is not fetched again.
void FBInviteFriendsScene::onClickedShare(engine::Node*) {
  std::weak_ptr<char> here = _liveness;
  facebook()->SendRequestShare([this, here](bool ok) {
    if (here.expired()) return;
    if (!ok) {
      showText("fb_request_error");
      return;
    }
    if (HintDialog* hint = HintDialog::make(localizedString("fb_error3"))) {
      (parent() ? parent() : this)->addChild(hint);
      hint->show();
    }
  });
}

void FBInviteFriendsScene::onClickedLike(engine::Node*) {
  // The page address comes from the app configuration; when none is set the tap does nothing.
  std::string page = engine::AppConfig::shared().getString(kPageKey);
  if (!page.empty()) engine::openUrl(page);
}

void FBInviteFriendsScene::closeClicked(engine::Node*) { manager()->replaceSceneWithID(kSceneMainMenu, 3); }

// The names have to match those in the layout file. A target other than this screen, such as a
// tier button's cell, gets an empty handler here and answers its own taps.
engine::ActionBinder::TapHandler FBInviteFriendsScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* s) { closeClicked(s); };
  if (name == "onClickedSend") return [this](engine::Node* s) { onClickedSend(s); };
  if (name == "onClickedShare") return [this](engine::Node* s) { onClickedShare(s); };
  if (name == "onClickedLike") return [this](engine::Node* s) { onClickedLike(s); };
  return {};
}

// Names are bound for this screen as target alone, so an equal name inside a nested cell cannot
// overwrite a member here.
bool FBInviteFriendsScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
