/*
 * Runs a mailbox screen with two tabs: notices from the model are split into two row sources, one
 * list is visible at a time, and taps in the rows lead to revenge battles, lineup looks or a mail
 * dialog. Notifications are observed between onEnter and onExit, while answers to this screen's
 * own requests come to the Receive methods. A revenge reply stays in the notice model and is read
 * when the battle starts and again when it ends, so a replay uses the same data. A lineup look
 * stores the player id first, because the request may go out later from a confirm dialog.
 */
#include "social/NoticeScene.h"

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "battle/BattleLoseConfirmDialog.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/PvEServerResponse.h"
#include "data/RobPlayer.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "engine/ui/CellList.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TapMenu.h"
#include "modes/maps/PvpEnergyRoad.h"
#include "net/JsonResponse.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"
#include "runtime/UserModel.h"
#include "social/FriendCheckScene.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/FriendsModel.h"
#include "social/NoticeModel.h"
#include "social/NoticeRewardLayer.h"
#include "social/PlayerInfo.h"
#include "social/SocialNames.h"
#include "social/SocialRequest.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

const char kUpdateKey[] = "NoticeScene::update";

}  // namespace

engine::Scene* NoticeScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // If the layout fails to load, the caller still gets a scene, but an empty one.
  if (engine::Node* root = loadCCB(kLayout, "NoticeScene", NoticeSceneLoader::loader())) scene->addChild(root);
  return scene;
}

NoticeScene* NoticeScene::create() { return engine::makeAutoreleased<NoticeScene>(); }

NoticeScene::NoticeScene() {
  // bindMember looks nodes up by these strings, so they must match the member names used in the
  // layout.
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_categoryMenu", &_categoryMenu);
  _members.add("_gameNoticeBadge", &_gameNoticeBadge);
  _members.add("_sysNoticeBadge", &_sysNoticeBadge);
}

bool NoticeScene::init() {
  if (!engine::InputLayer::init()) return false;
  _noticeModel = NoticeModel::make();
  _userModel = UserModel::make();
  // Both sources share the model whose revengeReply enterBattle and onBattleEnd read later.
  _gameSource.setModel(_noticeModel);
  _systemSource.setModel(_noticeModel);
  // Rows outlive no screen: they are children of its lists.
  _gameSource.setObserveCallback([this](int playerId) { onObserveTarget(playerId); });
  _systemSource.setCheckCallback([this](const NoticeItem& item) { onCheckMsgDetails(item); });
  _category = ENoticeCategory::Game;
  // A refresh is requested only when the player holds no notices. updateNotice then fills the rows
  // from whatever is there, and the answer is taken up by onRoleNoticesUpdated.
  if (User::Self()->getNotices().empty()) _noticeModel->updateNotices();
  updateNotice();
  everyFrame(kUpdateKey, [this](float dt) { update(dt); });
  return true;
}

void NoticeScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // _tableViewLayer serves as a placeholder: the list takes its size and position and becomes its
  // sibling under the same parent. Without the placeholder the result is null, so users of the
  // lists test for that.
  auto makeList = [this](engine::CellSource* source) -> engine::CellList* {
    if (!_tableViewLayer) return nullptr;
    engine::CellList* list = engine::CellList::create(source, _tableViewLayer->contentSize());
    if (!list) return nullptr;
    list->setDirection(engine::ScrollDirection::Vertical);
    list->setFillOrder(engine::FillOrder::TopDown);
    list->setAnchor(engine::Point::Zero);
    list->setPosition(_tableViewLayer->position());
    if (engine::Node* parent = _tableViewLayer->parent()) parent->addChild(list);
    return list;
  };
  _gameList = makeList(&_gameSource);
  _systemList = makeList(&_systemSource);
  // Besides showing the starting tab, this clears that tab's new flag, so opening the screen
  // already counts as reading it.
  switchCategory(_category);
  // The badges stay hidden until the first update sets them from the user's counters.
  if (_gameNoticeBadge) _gameNoticeBadge->setVisible(false);
  if (_sysNoticeBadge) _sysNoticeBadge->setVisible(false);
}

void NoticeScene::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kRoleNoticesUpdated, [this](engine::RefCounted*) { onRoleNoticesUpdated(); });
  // A payload that is missing or of another type still reaches the handler, as number 0 here and
  // as an empty text for a failed revenge.
  notifier.observe(this, NoticeModel::kRevenge, [this](engine::RefCounted* payload) {
    auto* number = dynamic_cast<engine::BoxedInt*>(payload);
    onRevenge(number ? number->value() : 0);
  });
  notifier.observe(this, NoticeModel::kRevengeFailed, [this](engine::RefCounted* payload) {
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    onRevengeFailed(text ? text->value() : std::string());
  });
  notifier.observe(this, notification::kOutOfPvpEnergy, [this](engine::RefCounted*) { onOutOfPvpEnergy(); });
  // The refresh sent while the screen was made may have been answered before it entered.
  onRoleNoticesUpdated();
}

void NoticeScene::onExit() {
  // Drops all observers registered under this object, so their lambdas, which capture this, are
  // not called after the screen has left.
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

// Any category other than System yields the game list. The result is null while the layout is not
// loaded or when its list could not be made.
engine::CellList* NoticeScene::list(ENoticeCategory::Enum category) const {
  return category == ENoticeCategory::System ? _systemList.get() : _gameList.get();
}

// Splits the notices in one pass and keeps the model's order within each tab: report A, mail B,
// report C become A, C and B.
void NoticeScene::updateNotice() {
  std::vector<NoticeItem> game, mails;
  for (NoticeItem& item : _noticeModel->getNoticeItems())
    (item.getCategory() == ENoticeCategory::System ? mails : game).push_back(std::move(item));
  _gameSource.setItems(std::move(game));
  _systemSource.setItems(std::move(mails));
}

// Also called with the unchanged category after a refresh, which is how new rows reach the visible
// list. The hidden list is not reloaded until its own tab is chosen.
void NoticeScene::switchCategory(ENoticeCategory::Enum category) {
  for (engine::CellList* l : {_gameList.get(), _systemList.get()})
    if (l) l->setVisible(false);
  if (engine::CellList* shown = list(category)) {
    reloadTableData(shown, false);
    shown->setVisible(true);
  }
  _category = category;
  updateCategoryMenu(category);
  if (category == ENoticeCategory::Game)
    User::Self()->setNoticeNewFlag(false);
  else
    User::Self()->setEMailNewFlag(false);
}

// The item whose tag equals the category is disabled, which marks the open tab and blocks a second
// tap on it. The tags in the layout must therefore be the enum's values.
void NoticeScene::updateCategoryMenu(ENoticeCategory::Enum category) {
  if (!_categoryMenu) return;
  for (engine::Node* child : _categoryMenu->children())
    if (auto* item = dynamic_cast<engine::TapItem*>(child)) item->setEnabled(item->tag() != category);
}

void NoticeScene::update(float) {
  User* user = User::Self();
  if (_gameNoticeBadge) _gameNoticeBadge->setVisible(user->numNewNotice() > 0);
  if (_sysNoticeBadge) _sysNoticeBadge->setVisible(user->numNewEmail() > 0);
}

void NoticeScene::onRoleNoticesUpdated() {
  // The sources must be refilled first, because switchCategory reloads the visible list from them.
  updateNotice();
  switchCategory(_category);
}

void NoticeScene::categoryClicked(engine::Node* sender) {
  if (!sender) return;
  // The tag is checked before the cast, so a sender with some other tag is ignored instead of
  // becoming an invalid category.
  int tag = sender->tag();
  if (tag == ENoticeCategory::Game || tag == ENoticeCategory::System)
    switchCategory(static_cast<ENoticeCategory::Enum>(tag));
}

// Dialogs go beside this layer under its parent; the layer itself takes them while it has no
// parent.
engine::Node* NoticeScene::host() { return parent() ? parent() : this; }

void NoticeScene::onRevenge(int number) {
  // Kept for the score dialog, which onBattleEnd builds after the battle and again after each
  // replay.
  _revengeNumber = number;
  enterBattle(false);
}

void NoticeScene::onRevengeFailed(const std::string& text) { manager()->showMessageBox(text); }

void NoticeScene::onOutOfPvpEnergy() { pvp_energy_road::showOutOfPvpEnergy(host(), _userModel); }

void NoticeScene::popItemsUI() { pvp_energy_road::popItemsUI(host()); }

void NoticeScene::enterBattle(bool replaying) {
  const Json::Value& reply = _noticeModel->revengeReply();
  // This is a copy: looking up a key on a non-const Json::Value adds a null member when the key is
  // absent, and the stored reply must stay as it came for onBattleEnd and replays.
  Json::Value fightMsg = reply.isObject() ? reply["fightMsg"] : Json::Value();
  BattleScene::setReason(fightMsg["reason"].isInt() ? fightMsg["reason"].asInt() : 0);
  BattleScene::setBattleRuntimeData(fightMsg);
  engine::WeakRef<NoticeScene> self(this);
  // The battle receives its input through static setters, all called before the scene is pushed.
  // The callback holds a weak reference, so it does nothing if this screen is gone by the time the
  // battle ends.
  BattleScene::setCompletedCallBack(CallbackHelper::create([self] {
    if (NoticeScene* s = self.get()) s->onBattleEnd(BattleScene::isWin());
  }));
  BattleScene::setReplaying(replaying);
  manager()->pushSceneWithID(kSceneBattle, 0);
}

// Queues the result dialogs in a fixed order: score, level-up, defeat, then one for each dropped
// item. A dialog that could not be made is left out and the rest still show.
void NoticeScene::onBattleEnd(bool won) {
  // The battle scene is popped first, so the dialogs below appear over the mailbox.
  manager()->popScene(0);
  const PvEServerResponse reply(_noticeModel->revengeReply());
  auto* queue = new SequentialUIPlayer(host(), nullptr);
  engine::WeakRef<NoticeScene> self(this);
  // The replay drops what is still queued: the replay's end queues it all again.
  auto alive = std::make_shared<SequentialUIPlayer*>(queue);
  // The queue pointer sits in a shared cell that is cleared after the abort, so a second run of
  // this callback passes null instead of the old queue.
  CallbackHelper* replay = CallbackHelper::create([self, alive] {
    SequentialUIPlayer::abort(*alive);
    *alive = nullptr;
    if (NoticeScene* s = self.get()) s->enterBattle(true);
  });
  if (BattleScore* score = BattleScore::make(BattleScore::kRevenge, reply, _revengeNumber, replay, RobPlayer()))
    queue->add(score);
  User* user = User::Self();
  // Compares the level remembered in the model with the present one: 9 then and 10 now queues a
  // dialog for level 10, while 10 and 10 queues none.
  if (_noticeModel->levelAtRevenge() < user->level)
    if (ConfirmDialog* up = LevelUpConfirmDialog::create(user->level, user->getControl())) queue->add(up);
  if (!won)
    if (BattleLoseConfirmDialog* lose = BattleLoseConfirmDialog::make()) queue->add(lose);
  if (reply.isObject() && reply.isMember("drop"))
    for (const auto& [item, count] : reply.getItemsFromJson(reply["drop"], false))
      if (ConfirmDialog* dropped = DroppedItemConfirmDialog::create(item, count)) queue->add(dropped);
  // Started last, once the whole sequence is in the queue.
  queue->show(0);
  updateNotice();
}

void NoticeScene::onCheckMsgDetails(const NoticeItem& item) {
  if (NoticeRewardLayer* dialog = NoticeRewardLayer::make(item)) {
    addChild(dialog);
    dialog->show();
  }
}

void NoticeScene::onObserveTarget(int playerId) {
  _observedId = playerId;
  // For a friend, name and level are known and the look is requested at once with type 0. For
  // anyone else they are fetched first, and ReceiveRoleInfo then offers the ways to pay.
  if (PlayerInfo* mutual = FriendsModel::share()->getFriend(playerId)) {
    FriendCheckScene::setPlayerInfo(mutual->name, mutual->level);
    sendLookRequest(0);
    return;
  }
  social_request::send(this, social_message::kGetRoleInfo, social_request::playerData(playerId), false,
                       &NoticeScene::ReceiveRoleInfo);
}

void NoticeScene::ReceiveRoleInfo(WebSocketDelegate*, JsonResponse* response) {
  // The spinner ends before any early return, so an empty or failed answer does not leave it
  // running.
  social_request::endSpinner();
  if (!response) return;
  if (response->getErrCode() != 0) {
    manager()->showMessageBox(response->getErrMsg());
    return;
  }
  const Json::Value& data = response->getData();
  // A missing or mistyped level becomes 0 and a missing name an empty text; the confirm dialog is
  // still offered.
  int level = data["level"].isInt() ? data["level"].asInt() : 0;
  std::string name = data["roleName"].isString() ? data["roleName"].asString() : std::string();
  FriendCheckScene::setPlayerInfo(name, level);
  engine::WeakRef<NoticeScene> self(this);
  // Weak references again: the dialog's choice may come after this screen is gone, and then no
  // request is sent.
  CallbackHelper* pay = CallbackHelper::create([self] {
    if (NoticeScene* s = self.get()) s->sendLookRequestUseMoney();
  });
  CallbackHelper* item = CallbackHelper::create([self] {
    if (NoticeScene* s = self.get()) s->sendLookRequestUseProp();
  });
  if (FriendUseEyeConfirm* confirm = FriendUseEyeConfirm::make(this, level, name.c_str(), pay, item)) {
    addChild(confirm);
    confirm->show();
  }
}

void NoticeScene::sendLookRequestUseMoney() { sendLookRequest(1); }

void NoticeScene::sendLookRequestUseProp() { sendLookRequest(2); }

// Type 0 is a friend's look, 1 pays with money and 2 uses the prop. The player is the one last
// stored in _observedId.
void NoticeScene::sendLookRequest(int type) {
  social_request::send(this, social_message::kGetPlayerDetail, social_request::playerData(_observedId, type), true,
                       &NoticeScene::ReceiveLookResponse);
}

void NoticeScene::ReceiveLookResponse(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!response) return;
  if (response->getErrCode() != 0) {
    manager()->showMessageBox(response->getErrMsg());
    return;
  }
  FriendCheckScene::showLookedLineup(response->getData());
}

engine::ActionBinder::TapHandler NoticeScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [](engine::Node*) { manager()->popScene(kTransitionFadeBack); };
  // Both tabs share one handler, since categoryClicked reads the category from the sender's tag.
  // Other names, and targets other than this screen, get an empty handler.
  if (name == "gameMsgClick" || name == "sysMsgClick") return [this](engine::Node* s) { categoryClicked(s); };
  return {};
}

bool NoticeScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
