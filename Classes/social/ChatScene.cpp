/*
 * Runs the private conversation with one friend: its rows, the input field, and the lineup, fight
 * and clear buttons. The messages live in the store and reach the list through ChatHelper, so a
 * change is made there first and the list is reloaded afterwards. Requests go over the web socket
 * and their replies come back to the Receive methods and SendMessageCallback, which check for
 * success before using the data. Callbacks that may outlast the screen hold it by weak reference.
 */
#include "social/ChatScene.h"

#include <algorithm>

#include "account/EditBoxUtil.h"
#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "base/TableUtil.h"
#include "battle/BattleScene.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "social/ChatHelper.h"
#include "social/FriendCheckScene.h"
#include "social/FriendPVPConfirm.h"
#include "social/FriendsModel.h"
#include "social/Message.h"
#include "social/MessageModel.h"
#include "social/PlayerDetailedInfo.h"
#include "social/SocialNames.h"
#include "social/SocialRequest.h"
#include "social/TextCell.h"

namespace {

constexpr float kLoadMoreHeight = 80;
constexpr float kMinRowHeight = 80;
constexpr float kRowPadding = 45;
constexpr float kInputFontSize = 24;

GameManager* manager() { return GameManager::sharedGameManager(); }

// The friend chosen in the friends screen, which ChatHelper keeps apart from the buddy being
// talked to. Null when that player is no longer in the friend list, so callers must test it.
PlayerInfo* selectedFriend() { return FriendsModel::share()->getFriend(ChatHelper::share()->getSelectedFriendId()); }

}  // namespace

engine::Scene* ChatScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneChat);
  if (engine::Node* root = loadCCB(kLayout, "ChatScene", ChatSceneLoader::loader())) scene->addChild(root);
  return scene;
}

ChatScene* ChatScene::create() { return engine::makeAutoreleased<ChatScene>(); }

ChatScene::ChatScene() {
  _members.add("_editBoxBg", &_editBoxBg);
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_playerLevel", &_playerLevel);
  _members.add("_playerName", &_playerName);
}

void ChatScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // A buddy who has left the friend list leaves both labels empty.
  if (const PlayerInfo* buddy = ChatHelper::share()->getChattingBudddy()) {
    if (_playerName) setLabelText(_playerName, buddy->name);
    if (_playerLevel) setLabelText(_playerLevel, std::to_string(buddy->level));
  }
  makeEditBox();
  // The font and width must be set before makeTable, because loading the list measures each bubble
  // with them. The call also drops texts rendered with other settings.
  ChatHelper::share()->setParams("Helvetica", 32, 400);
  makeTable();
}

void ChatScene::makeEditBox() {
  _editBox = editbox_util::replacePlaceholder(_editBoxBg, nullptr, kInputPriority, this);
  // Without a field the rest of the screen still works; clearTyped tests for it too.
  if (!_editBox) return;
  _editBox->setMaxLength(kMaxLength);
  _editBox->setFontName("Helvetica");
  _editBox->setFontSize(kInputFontSize);
  _editBox->setFontColor(engine::Rgb::White);
  _editBox->setPlaceholder("说点什么吧");
  _editBox->setInputMode(engine::InputMode::SingleLine);
}

void ChatScene::makeTable() {
  if (!_tableViewHolder || !_tableViewHolder->parent()) {
    // A layout without the holder leaves _table null, which is why the later reloads test it
    // first.
    logBindingFailure();
    return;
  }
  _table = engine::CellList::create(this, _tableViewHolder->contentSize());
  if (!_table) return;
  _table->setDirection(engine::ScrollDirection::Vertical);
  // Messages are indexed newest first, so filling from the bottom puts the newest at the lower end
  // and the load-more row, which has the highest index, at the top.
  _table->setFillOrder(engine::FillOrder::BottomUp);
  _table->setListener(this);
  const engine::Size holder = _tableViewHolder->contentSize();
  const engine::Point anchor = _tableViewHolder->anchor();
  // Centred on the holder whatever its anchor.
  const engine::Point centre(_tableViewHolder->position().x + holder.width * (0.5f - anchor.x),
                             _tableViewHolder->position().y + holder.height * (0.5f - anchor.y));
  _table->setAnchor(engine::Point(0, 0));
  // A 600 × 800 holder at (320, 400) with anchor (0.5, 0.5) has its centre there, giving the
  // corner (20, 0). With anchor (0, 0) at (20, 0) the centre and the corner come out the same.
  _table->setPosition(engine::Point(centre.x - holder.width / 2, centre.y - holder.height / 2));
  _tableViewHolder->parent()->addChild(_table, -1);
  reloadTableData(_table, true);
  tableScrollToTail(_table, false);
}

void ChatScene::onEnter() {
  engine::InputLayer::onEnter();
  // Pushes are listened for only between onEnter and onExit. The channel is given a plain pointer
  // to this screen, so each listen needs its matching unlisten.
  WebSocketDelegate::share()->listen(social_message::kMessagePush, this, &ChatScene::ReceiveMessage);
}

void ChatScene::onExit() {
  WebSocketDelegate::share()->unlisten(social_message::kMessagePush, this, &ChatScene::ReceiveMessage);
  engine::InputLayer::onExit();
}

// The load-more row sits at the index just past the last message and has a fixed height. For a
// message, a text 20 high gives 20 + 45 = 65, raised to 80, while one 60 high gives 105. A time
// separator adds its own height before the minimum is applied. A text that could not be rendered
// counts as 0 high and also ends at 80.
float ChatScene::getItemHeight(int i) {
  ChatHelper* chat = ChatHelper::share();
  if (i == chat->messageSize()) return kLoadMoreHeight;
  engine::Size text;
  chat->getTextureAndSize(i, text);
  float height = text.height + kRowPadding;
  if (chat->needSplit(i)) height += TextCell::kSplitHeight;
  return std::max(height, kMinRowHeight);
}

int ChatScene::cellCount(engine::CellList*) {
  ChatHelper* chat = ChatHelper::share();
  return chat->messageSize() + (chat->hasMore() ? 1 : 0);
}

engine::Size ChatScene::cellSizeAt(engine::CellList*, int index) {
  const float width = _tableViewHolder ? _tableViewHolder->contentSize().width : TextCell::kWidth;
  return engine::Size(width, getItemHeight(index));
}

engine::ListCell* ChatScene::cellAt(engine::CellList* list, int index) {
  // An empty queue and a cell of another type both come out of the cast as null, and a new cell is
  // made.
  auto* cell = dynamic_cast<TextCell*>(list->dequeueCell());
  if (!cell) cell = TextCell::create();
  cell->setMenuDelegate(this);
  // The cell gets the height that cellSizeAt reported for this index, so its content matches the
  // space the list reserved.
  cell->setData(index, getItemHeight(index));
  return cell;
}

void ChatScene::editBoxTextChanged(engine::TextField*, const std::string& text) {
  _typed = text;
  // Reaching the limit sends the text without a tap on the button. The length is counted in UTF-8
  // characters, so a Chinese character counts as one and not as three bytes.
  if (utf8_strlen(_typed.c_str()) >= kAutoSendCharacters) send();
}

void ChatScene::onClickedSend(engine::Node*) {
  // The search finds nothing both for an empty text and for one made only of spaces.
  if (_typed.find_first_not_of(' ') == std::string::npos) return;
  send();
}

void ChatScene::notFriends() { manager()->showMessageBox(localizedString("msg_5")); }

void ChatScene::leaveForNotFriends() {
  engine::WeakRef<ChatScene> self(this);
  manager()->showMessageBox(localizedString("msg_5"), CallbackHelper::create([self] {
                              // The reading state is reset even if the screen has gone by the time
                              // the box is answered. The pop needs the screen to be alive, since
                              // otherwise it would remove some other scene.
                              MessageModel::share()->setNoBuudyReading();
                              if (self.get()) manager()->popScene(kTransitionFadeBack);
                            }),
                            0);
}

void ChatScene::send() {
  // One message is in flight at a time; the button and the automatic send both pass through here.
  // The flag is raised only after the friend check, so leaving early does not block a later send.
  if (_sending) return;
  const std::int64_t buddy = ChatHelper::share()->getChattingBuddyId();
  if (!FriendsModel::share()->isFriend(buddy)) {
    leaveForNotFriends();
    return;
  }
  Json::Value data(Json::objectValue);
  data["to_id"] = Json::Int64(buddy);
  data["type"] = 0;
  data["text"] = _typed;
  _sending = true;
  // The typed text stays until the server has the message, so a failed send can be tried again.
  JsonRequest* request = JsonRequest::create();
  request->setType(social_message::kSendMessage);
  request->setData(data);
  request->setCodec(1);
  engine::WeakRef<ChatScene> self(this);
  request->setResponseCallback([self](WebSocketDelegate* channel, JsonResponse* response) {
    if (ChatScene* screen = self.get()) screen->SendMessageCallback(channel, response);
  });
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void ChatScene::clearTyped() {
  _typed.clear();
  if (_editBox) _editBox->setText("");
}

void ChatScene::SendMessageCallback(WebSocketDelegate*, JsonResponse* response) {
  // Lowered before the result is looked at, so a failed send can be repeated.
  _sending = false;
  if (!social_request::succeeded(response)) return;
  const Json::Value& data = response->getData();
  MessageModel* store = MessageModel::share();
  Message message;
  message.messageId = readJsonValue("message_id", data, 0LL);
  message.fromId = store->getOwnPlayerId();
  message.type = 0;
  message.date = readJsonValue("message_date", data, 0LL);
  JsonRequest* request = response->getRequest();
  // The text comes from the request that was answered and not from _typed, which the player may
  // have edited while waiting. The id and the date are the server's.
  message.text = request ? readJsonValue("text", request->getData(), std::string()) : std::string();
  message.from.playerId = store->getOwnPlayerId();
  // The message has to be in the store before the reload, because the row count and the texts are
  // read from there.
  store->addMessage(ChatHelper::share()->getChattingBuddyId(), message, true);
  clearTyped();
  if (_table) {
    reloadTableData(_table, true);
    tableScrollToTail(_table, true);
  }
}

void ChatScene::onClickedButton(engine::Node* sender) {
  const int tag = sender ? sender->tag() : -1;
  if (tag == kLineupTag) {
    social_request::send(this, social_message::kGetPlayerDetail,
                         social_request::playerData(ChatHelper::share()->getSelectedFriendId(), 0), true,
                         &ChatScene::ReceiveDetailed);
  } else if (tag == kFightTag) {
    // The order of the tests decides the message: no longer a friend, then already fought in the
    // current daily period, then no fights left. Only when all three pass does the confirmation
    // open; the request itself is sent from MenuHandler.
    const PlayerInfo* buddy = selectedFriend();
    MessageModel* store = MessageModel::share();
    if (!buddy)
      notFriends();
    else if (buddy->fightDay == store->getDailyValue())
      manager()->showMessageBox(localizedString("msg_6"));
    else if (store->getFightCount() != 0)
      FriendPVPConfirm::make(this, this);
    else
      manager()->showMessageBox(localizedString("msg_7"));
  } else if (tag == kClearTag) {
    engine::WeakRef<ChatScene> self(this);
    manager()->showMessageBox(localizedString("msg_8"), CallbackHelper::create([self] {
                                if (ChatScene* screen = self.get()) screen->CleanMessage();
                              }),
                              CallbackHelper::create([self] {
                                if (ChatScene* screen = self.get()) screen->CancellCleanMessage();
                              }));
  }
}

void ChatScene::CleanMessage() {
  ChatHelper::share()->cleanMessages(ChatHelper::share()->getChattingBuddyId());
  if (_table) reloadTableData(_table, true);
}

void ChatScene::MenuHandler(int type, int) {
  if (type == kLoadMore) {
    ChatHelper::share()->readMore();
    // Keeps the rows on screen where they were.
    if (_table) reloadTableData(_table, false);
  } else if (type == kFriendlyFight) {
    const std::int64_t buddy = ChatHelper::share()->getChattingBuddyId();
    // Tested again here because the friendship may have ended since the confirmation was opened.
    if (!FriendsModel::share()->isFriend(buddy)) {
      notFriends();
      return;
    }
    social_request::send(this, social_message::kSocialFight, social_request::playerData(buddy), true,
                         &ChatScene::ReceiveFriendFight);
  }
}

void ChatScene::ReceiveDetailed(WebSocketDelegate*, JsonResponse* response) {
  // The spinner ends before any early return, so a failed reply does not leave it on screen.
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  // The player is taken from the reply, so the lineup is paired with its own name and level even
  // if the selection has changed meanwhile.
  const PlayerInfo* buddy = FriendsModel::share()->getFriend(social_request::playerIdOf(response));
  if (!buddy) {
    notFriends();
    return;
  }
  PlayerDetailedInfo lineup;
  lineup.loadFromJson(response->getData());
  // The lineup and the name are handed over through static setters, so they must be set before the
  // scene is pushed.
  FriendCheckScene::setPlayerDetailedInfo(lineup);
  FriendCheckScene::setPlayerInfo(buddy->name, buddy->level);
  manager()->pushSceneWithID(kSceneFriendCheck, kTransitionFadeBack);
}

void ChatScene::ReceiveFriendFight(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  const Json::Value& data = response->getData();
  MessageModel* store = MessageModel::share();
  int left = store->getFightCount();
  // Starting from the current count, a missing, unreadable or negative fight_num leaves the store
  // unchanged.
  if (jsonToInt(data["fight_num"], left) && left >= 0) store->setFightCount(left);
  PlayerInfo* buddy = FriendsModel::share()->getFriend(social_request::playerIdOf(response));
  // Marks this friend as fought for the current daily value, which the fight button compares
  // against on the next tap.
  if (buddy) buddy->fightDay = store->getDailyValue();
  const Json::Value& script = data["fightMsg"];
  // The battle is still shown if the friend has left the list meanwhile, with an empty name and
  // level 0. All the static battle data is set before the push.
  BattleScene::setTargetRoleInfo(buddy ? buddy->name : std::string(), buddy ? buddy->level : 0);
  BattleScene::setReason(readJsonValue("reason", script, 0));
  BattleScene::setBattleRuntimeData(script);
  engine::WeakRef<ChatScene> self(this);
  BattleScene::setCompletedCallBack(CallbackHelper::create([self] {
    // The battle scene is popped only while this screen still exists beneath it.
    if (ChatScene* screen = self.get()) screen->OnBattleEnd();
  }));
  BattleScene::setReplaying(false);
  manager()->pushSceneWithID(kSceneBattle, kTransitionFade);
}

void ChatScene::OnBattleEnd() { manager()->popScene(kTransitionFadeBack); }

// Takes nothing from the push itself: the reload reads the rows from the store.
void ChatScene::ReceiveMessage(WebSocketDelegate*, JsonResponse*) {
  if (!_table) return;
  reloadTableData(_table, true);
  tableScrollToTail(_table, true);
}

void ChatScene::onClickedClose(engine::Node*) {
  // Closes the conversation in the store and drops its rendered texts before the screen goes.
  ChatHelper::share()->unread();
  manager()->popScene(kTransitionFadeBack);
}

engine::ActionBinder::TapHandler ChatScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  using Handler = void (ChatScene::*)(engine::Node*);
  // The table is shared by all instances, as it holds only member pointers; the returned handler
  // adds the instance.
  static const std::pair<const char*, Handler> kSelectors[] = {
      {"onClickedClose", &ChatScene::onClickedClose},
      {"onClickedButton", &ChatScene::onClickedButton},
      {"onClickedSend", &ChatScene::onClickedSend},
  };
  for (const auto& [selector, handler] : kSelectors)
    if (name == selector) return [this, handler = handler](engine::Node* sender) { (this->*handler)(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler ChatScene::bindButton(engine::RefCounted* target, const std::string& name) {
  TapHandler tap = bindTap(target, name);
  // An empty tap must be passed on as an empty handler, because wrapping it would look like a
  // match and then fail when called.
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool ChatScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
