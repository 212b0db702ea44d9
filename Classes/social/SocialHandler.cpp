/*
 * Turns channel messages into changes of the friend lists, the message store and the player's
 * balances. share() registers the listener table, and from then on the channel drives the work.
 * open sends the sync, whose answer refills the stores in ListenerSyncData; later follow answers
 * and pushed messages change them piece by piece. The social_version carried by this traffic is
 * kept in MessageModel, and received message ids are acknowledged in one batch.
 */
#include "social/SocialHandler.h"

#include <algorithm>
#include <utility>

#include "data/ReadJsonValue.h"
#include "data/SqliteEntity.h"
#include "data/User.h"
#include "net/HttpHost.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/UIUtil.h"
#include "social/FriendsModel.h"
#include "social/Message.h"
#include "social/MessageModel.h"
#include "social/SocialJson.h"
#include "social/SocialNames.h"

namespace {

constexpr int kMutual = 3;

using Member = void (SocialHandler::*)(WebSocketDelegate*, JsonResponse*);

// Pairs a message type with the member that takes it. Registering and removing walk the same
// table, so a new entry needs no other change.
struct Listener {
  const char* type;
  Member member;
};

// In the order they are added: the store is current before a screen's own reply callback runs.
const Listener kListeners[] = {
    {social_message::kOpen, &SocialHandler::open},
    {social_message::kSocialSyncAnswer, &SocialHandler::ListenerSyncData},
    {social_message::kSocialFollowAnswer, &SocialHandler::ListenerSocailFollow},
    {social_message::kSocialUnfollowAnswer, &SocialHandler::ListenerSocailUnfollow},
    {social_message::kSocialIgnoreAnswer, &SocialHandler::ListenerSocialIgnore},
    {social_message::kSocialFanPush, &SocialHandler::ListenerSocialFan},
    {social_message::kSocialUnfanPush, &SocialHandler::ListenerSocialUnfan},
    {social_message::kMessagePush, &SocialHandler::ListenerMessage},
    {social_message::kGetPlayerDetailAnswer, &SocialHandler::ListenerCheckPlayer},
};

SocialHandler* sharedHandler = nullptr;

// Returns the shared null value for a missing response or for data that is not an object. Looking
// up a member of null yields null again, so callers can index the result without checks.
const Json::Value& dataOf(JsonResponse* response) {
  const Json::Value& data = response ? response->getData() : Json::Value::nullSingleton();
  return data.isObject() ? data : Json::Value::nullSingleton();
}

bool failed(JsonResponse* response) { return !response || response->getErrCode() != 0; }

// Sets no reply callback: the sync's answer comes back through the listener table.
void send(const char* type, const Json::Value& data) {
  JsonRequest* request = JsonRequest::create();
  request->setType(type);
  request->setData(data);
  request->setCodec(1);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

}  // namespace

SocialHandler* SocialHandler::share() {
  // Its own reference is released only by purgeShared: it lives as long as the process, past the channel's
  // listeners.
  if (!sharedHandler) {
    sharedHandler = new SocialHandler();
    for (const Listener& l : kListeners) WebSocketDelegate::share()->listen(l.type, sharedHandler, l.member);
  }
  return sharedHandler;
}

void SocialHandler::purgeShared() {
  // Cleared first, so a share() during the teardown makes a new handler instead of returning the
  // one that is going.
  SocialHandler* handler = std::exchange(sharedHandler, nullptr);
  if (!handler) return;
  // The channel's listeners retain it: they go first.
  for (const Listener& l : kListeners) WebSocketDelegate::share()->unlisten(l.type, handler, l.member);
  handler->release();
}

SocialHandler::~SocialHandler() {
  for (const Listener& l : kListeners) WebSocketDelegate::share()->unlisten(l.type, this, l.member);
}

void SocialHandler::open(WebSocketDelegate*, JsonResponse* response) {
  std::int64_t playerId = 0;
  // The storage area is chosen before the message store learns its own player id. Without a
  // readable id both stay as they were, and the sync is still sent.
  if (social_json::readInt64(dataOf(response), "player_id", playerId)) {
    SqliteEntity::setPlayerArea(User::Self()->zoneId, playerId);
    MessageModel::share()->setOwnPlayerId(playerId);
  }
  Json::Value sync(Json::objectValue);
  sync["sessionId"] = HttpHost::Host()->sessionId();  // never logged: the channel redacts it
  send(social_message::kSocialSync, sync);
}

// An absent or non-integer version leaves the stored one as it is. The error code is not looked at
// here, so callers to whom it matters test it first.
void SocialHandler::keepVersion(JsonResponse* response) {
  std::int64_t version = 0;
  if (social_json::readInt64(dataOf(response), "social_version", version))
    MessageModel::share()->setSocialVersion(version);
}

void SocialHandler::acknowledge(const Json::Value& messages) {
  // Rows without an integer id are skipped: ids 7, none, 9 send [7, 9]. An empty list is sent too.
  Json::Value ids(Json::arrayValue);
  for (const Json::Value& row : messages) {
    std::int64_t id = 0;
    if (social_json::readInt64(row, "message_id", id)) ids.append(Json::Int64(id));
  }
  Json::Value data(Json::objectValue);
  data["message_ids"] = ids;
  send(social_message::kMessageDelivered, data);
}

// The greeting is made locally in the shape of a server row, with the friend as sender and id 0,
// so that addMessage can take it. Callers clear the player's old messages first; doing it
// afterwards would remove the greeting as well.
void SocialHandler::addFriend(const Json::Value& row, std::int64_t friendId) {
  FriendsModel::share()->friends().add(row);
  Json::Value greeting(Json::objectValue);
  greeting["from_id"] = Json::Int64(friendId);
  greeting["message_date"] = Json::Int64(UIUtil::getSystemMilTime());
  greeting["message_id"] = 0;
  greeting["text"] = social_message::kGreeting;
  greeting["type"] = Message::kText;
  MessageModel::share()->addMessage(greeting, true);
}

void SocialHandler::ListenerSyncData(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value& data = dataOf(response);
  MessageModel* store = MessageModel::share();
  keepVersion(response);
  int value = 0;
  // A negative count is stored as 0. A value that cannot be read leaves the counter unchanged.
  if (jsonToInt(data["fight_num"], value)) store->setFightCount(std::max(0, value));
  if (jsonToInt(data["daily_value"], value)) store->setDailyValue(value);
  // Without a "friends" member the lists stay as they are.
  if (data.isMember("friends")) FriendsModel::share()->reset(data["friends"]);
  if (data["messages"].isArray()) acknowledge(data["messages"]);
  store->reset(data);
}

void SocialHandler::ListenerSocailFollow(WebSocketDelegate*, JsonResponse* response) {
  if (failed(response)) return;
  keepVersion(response);
  const Json::Value& player = dataOf(response)["player"];
  PlayerInfo row;
  row.loadFromJson(player);
  // Only status 3 makes a friend. With status 1, for example, the version has been kept and
  // nothing else changes.
  if (!player.isObject() || row.status != kMutual) return;
  MessageModel::share()->cleanMessages(row.playerId, true);
  addFriend(player, row.playerId);
}

void SocialHandler::ListenerSocailUnfollow(WebSocketDelegate*, JsonResponse* response) {
  if (!failed(response)) keepVersion(response);
}

void SocialHandler::ListenerSocialIgnore(WebSocketDelegate*, JsonResponse* response) {
  if (!failed(response)) keepVersion(response);
}

void SocialHandler::ListenerSocialFan(WebSocketDelegate*, JsonResponse* response) { keepVersion(response); }

void SocialHandler::ListenerSocialUnfan(WebSocketDelegate*, JsonResponse* response) { keepVersion(response); }

void SocialHandler::ListenerMessage(WebSocketDelegate*, JsonResponse* response) {
  if (failed(response)) return;
  keepVersion(response);
  const Json::Value& rows = dataOf(response)["messages"];
  if (!rows.isArray()) return;
  MessageModel* store = MessageModel::share();
  for (const Json::Value& row : rows) {
    // The parsed copy only serves to choose the case and find the players; the raw row is what
    // goes into the store.
    Message message;
    message.loadFromJson(row);
    switch (message.type) {
      case Message::kText:
        store->addMessage(row, true);
        break;
      case Message::kRequest:
        if (message.from.status == kMutual) {
          // Accepted on the other side: the request leaves the store before the friend and greeting come.
          store->cleanMessages(message.from.playerId, true);
          addFriend(row["from"], message.from.playerId);
        } else {
          store->addMessage(row, true);
        }
        break;
      case Message::kUnfriended:
        // Both traces of the player go, the messages and the friend entry; remove does nothing if
        // there is no such friend.
        store->cleanMessages(message.fromId, true);
        FriendsModel::share()->friends().remove(message.fromId);
        break;
      default:
        break;
    }
  }
  // Sent once, after all rows are applied. Rows of an unknown type count too: a text with id 11
  // and an unknown row with id 12 give [11, 12].
  acknowledge(rows);
}

void SocialHandler::ListenerCheckPlayer(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value& data = dataOf(response);
  // Holds only the balances that were sent: a coin value of 50 alone gives {"role":{"coin":50}},
  // with no entry for gold. If neither was readable it stays empty and the player is not touched.
  Json::Value state(Json::objectValue);
  int value = 0;
  if (data.isMember("gold") && jsonToInt(data["gold"], value)) state["role"]["gold"] = value;
  if (data.isMember("coin") && jsonToInt(data["coin"], value)) state["role"]["coin"] = value;
  if (!state.empty()) User::Self()->LoadFromJson(state);
  int item = 0;
  int count = 0;
  // The item needs both its id and its count. A count of 0 is passed on, a negative one is
  // dropped.
  if (data.isMember("item_id") && data.isMember("item_num") && jsonToInt(data["item_id"], item) &&
      jsonToInt(data["item_num"], count) && count >= 0)
    User::Self()->updateItem(item, count);
}
