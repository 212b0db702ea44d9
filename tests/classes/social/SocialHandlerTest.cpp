// The social push handler fed frames through a fake socket: what the sync, the pushes and the answers change,
// and that every message is acknowledged.
#include "social/SocialHandler.h"

#include <json/reader.h>

#include <string>
#include <vector>

#include "data/User.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "social/SocialNames.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/classes/social/SocialFixture.h"
#include "tests/support/FakeWs.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using testing_support::FakeWs;
using testing_support::FakeWsConnection;

namespace {

constexpr const char* kSession = "sess-4f1a9c";

// Builds on the store fixture and adds a channel over a fake socket. The fake is installed as a
// member, before SetUp runs, so the connection that SetUp opens is already the fake one.
struct PushHandler : SocialStore {
  testing_support::LogCapture logs;
  testing_support::FrameStepper frames;
  NetworkSwitch network;
  FakeWs& fake = FakeWs::install();
  WebSocketDelegate* ws = WebSocketDelegate::share();
  FakeWsConnection* socket = nullptr;

  void SetUp() override {
    SocialStore::SetUp();
    // The base fixture has just set the area of player 7. Clearing it lets a test see that the
    // opened channel sets it again.
    SqliteEntity::setPlayerArea(0, 0);
    loadChannelTexts();
    User::Self()->zoneId = 1;
    // The handler has to exist before the login, since it starts listening for the channel's
    // opening when it is created.
    SocialHandler::share();
    HttpHost::Host()->setSessionId(kSession);
    ws->init("http://127.0.0.1:9000/zone/1");
    ws->login(kSession);
    // The socket is looked up only after a frame has run, and the tests cannot go on without it.
    frames.step();
    socket = fake.last();
    ASSERT_TRUE(socket);
    // The answer carries the last packet number given out, one below the counter, so that it is
    // matched to the request that opened the channel.
    deliver(R"({"type":"CSA_Init","id":)" + std::to_string(JsonRequest::packet_id - 1) +
            R"(,"data":{"server_time":5,"player_id":7}})");
  }
  void TearDown() override {
    // The channel closes before the base fixture empties the store.
    ws->close();
    HttpHost::Host()->setSessionId("");
    SocialStore::TearDown();
  }
  void deliver(const std::string& text) {
    // The text only reaches the client here; the frame step after it lets the client handle it, so
    // callers can check the result at once.
    socket->deliverText(text);
    frames.step();
  }
  void deliver(const char* type, const Json::Value& data) {
    Json::Value envelope(Json::objectValue);
    envelope["type"] = type;
    envelope["data"] = data;
    deliver(envelope.toStyledString());
  }
  // The frames the client sent of one type.
  std::vector<Json::Value> sent(const char* type) const {
    std::vector<Json::Value> out;
    for (const std::string& text : socket->sentTexts()) {
      Json::Value frame;
      // Frames that do not parse are passed over. The rest keep the order they were sent in, so
      // back() is the latest.
      if (Json::Reader().parse(text, frame) && frame["type"] == type) out.push_back(frame);
    }
    return out;
  }
  static std::vector<std::int64_t> ids(const Json::Value& ack) {
    std::vector<std::int64_t> out;
    for (const Json::Value& id : ack["data"]["message_ids"]) out.push_back(id.asInt64());
    return out;
  }
  // Status 3 is a mutual friend; status 2 is one-sided and does not make isFriend() true.
  static Json::Value friendRow(std::int64_t id, int status) {
    Json::Value row(Json::objectValue);
    row["player_id"] = Json::Int64(id);
    row["status"] = status;
    row["name"] = "p" + std::to_string(id);
    return row;
  }
};

}  // namespace

TEST_F(PushHandler, TheOpenedChannelSetsTheStoresAreaAndSyncsWithoutLoggingTheSession) {
  EXPECT_EQ(SqliteEntity::playerArea(), "player-1-7");
  EXPECT_EQ(store->getOwnPlayerId(), 7);
  std::vector<Json::Value> syncs = sent("CSQ_SocialSync");
  ASSERT_EQ(syncs.size(), 1u);
  EXPECT_EQ(syncs[0]["data"]["sessionId"].asString(), kSession);
  EXPECT_EQ(syncs[0]["codec"].asInt(), 1);
  // The sync goes out without an id, so its answer arrives like a push and is handled by its type.
  EXPECT_FALSE(syncs[0].isMember("id")) << "no reply callback";
  EXPECT_FALSE(logs.containsText(kSession)) << logs.dump();
}

TEST_F(PushHandler, TheSyncAcknowledgesItsMessagesAndOneWithoutFriendsKeepsTheLists) {
  // Player 20 becomes a friend only through this same sync, and the text from 20 must still count
  // as unread. The row from player 30 is a request.
  Json::Value data = sync({row(5, 20, 0, 1000), row(6, 30, 1, 2000, "")});
  data["social_version"] = Json::Int64(99);
  data["fight_num"] = 4;
  data["daily_value"] = 321;
  data["friends"].append(friendRow(20, 3));
  data["friends"].append(friendRow(21, 2));
  deliver("CSA_SocialSync", data);
  ASSERT_EQ(sent("CSF_Message").size(), 1u);
  EXPECT_EQ(ids(sent("CSF_Message")[0]), (std::vector<std::int64_t>{5, 6}));
  EXPECT_TRUE(FriendsModel::share()->isFriend(20));
  EXPECT_TRUE(FriendsModel::share()->getList(1).getById(21));
  EXPECT_EQ(store->getFightCount(), 4);
  EXPECT_EQ(store->getDailyValue(), 321);
  EXPECT_EQ(store->getSocialVersion(), 99);
  EXPECT_EQ(store->unreadCount(), 1);
  EXPECT_EQ(store->requestCount(), 1);

  // An answer without "friends" must not be taken for an empty list, and one without messages
  // sends no acknowledgement, so the count of those frames stays at one.
  deliver("CSA_SocialSync", Json::Value(Json::objectValue));
  EXPECT_EQ(sent("CSF_Message").size(), 1u) << "nothing to acknowledge";
  EXPECT_TRUE(FriendsModel::share()->isFriend(20));
  EXPECT_EQ(store->sizeOfLocalMessageCatalog(), 2) << "the store comes back from its rows";
  EXPECT_EQ(store->unreadCount(), 1);
}

TEST_F(PushHandler, PushedMessagesAreFiledByTypeAndEveryIdIsAcknowledged) {
  befriend(20);
  Json::Value asked(Json::objectValue);
  // Player 31's request is filed first, so that the next push has something to accept.
  asked["messages"].append(row(1, 31, 1, 1000, ""));
  deliver("CSN_Message", asked);
  ASSERT_EQ(store->requestCount(), 1);

  Json::Value push(Json::objectValue);
  push["social_version"] = Json::Int64(12);
  push["messages"].append(row(2, 20, 0, 2000, "hello"));
  // A row of type 1 whose sender has status 3 reports an accepted request: player 31 becomes a
  // friend, and the request gives way to a greeting.
  push["messages"].append(row(3, 31, 1, 3000, "", 3));
  // Type 7 files nothing, but its id still has to be acknowledged.
  push["messages"].append(row(4, 40, 7, 4000));
  deliver("CSN_Message", push);
  EXPECT_EQ(ids(sent("CSF_Message").back()), (std::vector<std::int64_t>{2, 3, 4})) << "the unknown type too";
  EXPECT_EQ(store->getSocialVersion(), 12);
  EXPECT_EQ(store->requestCount(), 0) << "the accepted request left the store";
  EXPECT_TRUE(FriendsModel::share()->isFriend(31));
  const LocalMessage* greeting = store->getLocalMessage(0);
  ASSERT_TRUE(greeting);
  EXPECT_EQ(greeting->getPlayerId(), 31);
  EXPECT_EQ(greeting->type, 0);
  EXPECT_EQ(greeting->text, social_message::kGreeting);
  // One unread is the text from player 20, the other the greeting from player 31. The removal
  // below takes the first and leaves 1.
  EXPECT_EQ(store->unreadCount(), 2);

  Json::Value removed(Json::objectValue);
  // Type 2 tells that the sender ended the friendship.
  removed["messages"].append(row(5, 20, 2, 5000, ""));
  deliver("CSN_Message", removed);
  EXPECT_FALSE(FriendsModel::share()->isFriend(20));
  EXPECT_EQ(store->unreadCount(), 1) << "the removed friend's unread went with its conversation";
  EXPECT_EQ(ids(sent("CSF_Message").back()), (std::vector<std::int64_t>{5}));
}

TEST_F(PushHandler, AMutualFollowAnswerGreetsTheNewFriendAndOtherAnswersAddNobody) {
  Json::Value oneSided(Json::objectValue);
  oneSided["player"] = friendRow(50, 2);
  deliver("CSA_SocialFollow", oneSided);
  EXPECT_FALSE(FriendsModel::share()->isFriend(50));

  Json::Value refused(Json::objectValue);
  refused["type"] = "CSA_SocialFollow";
  refused["data"]["player"] = friendRow(51, 3);
  // The player row alone, with status 3, would make a friend, so the error has to win over it. The
  // envelope is built by hand because the typed deliver() has no place for an error.
  refused["error"]["code"] = 100;
  deliver(refused.toStyledString());
  EXPECT_FALSE(FriendsModel::share()->isFriend(51));

  // With a request from the same player waiting, the mutual answer must replace it with the
  // greeting and not add a second entry.
  store->addMessage(row(1, 50, 1, 1000, ""), true);
  ASSERT_EQ(store->requestCount(), 1);
  Json::Value mutual(Json::objectValue);
  mutual["social_version"] = Json::Int64(3);
  mutual["player"] = friendRow(50, 3);
  deliver("CSA_SocialFollow", mutual);
  EXPECT_TRUE(FriendsModel::share()->isFriend(50));
  EXPECT_EQ(store->requestCount(), 0);
  ASSERT_EQ(store->sizeOfLocalMessageCatalog(), 1);
  EXPECT_EQ(store->getLocalMessage(0)->text, social_message::kGreeting);
  EXPECT_EQ(store->getSocialVersion(), 3);
}

TEST_F(PushHandler, ALineupAnswerHandsOnlyWholeBalancesToThePlayer) {
  User::Self()->LoadFromJson(parse(R"({"role": {"gold": 10, "coin": 20},
                                       "item": [{"id": 3, "itemId": 100012, "itemNum": 2, "modifyType": 1}]})"));
  // Without "item_num" there is no balance to set, so the two items held must stay; gold is absent
  // too and keeps its 10.
  deliver("CSA_GetPlayerDetail", parse(R"({"cards": [], "item_id": 100012})"));
  EXPECT_EQ(User::Self()->getItemByProtoID(100012).itemNum, 2) << "an item id without its count changes nothing";
  EXPECT_EQ(User::Self()->gold, 10);
  // The numbers are new totals, not changes: gold goes from 10 to 11, not to 21, and the item
  // count from 2 to 1, not to 3.
  deliver("CSA_GetPlayerDetail", parse(R"({"cards": [], "gold": 11, "coin": 15, "item_id": 100012, "item_num": 1})"));
  EXPECT_EQ(User::Self()->gold, 11);
  EXPECT_EQ(User::Self()->coin, 15);
  EXPECT_EQ(User::Self()->getItemByProtoID(100012).itemNum, 1);
}

TEST(SocialHandlerLife, APurgedHandlerStopsListeningAndTheNextOneListensAgain) {
  WebSocketDelegate* channel = WebSocketDelegate::share();
  SocialHandler::share();
  EXPECT_EQ(channel->listenerCount(social_message::kOpen), 1u);
  // The channel outlives the handler, so a purge has to take its listener off. One left behind
  // would make the count 2 after the next share().
  SocialHandler::purgeShared();
  EXPECT_EQ(channel->listenerCount(social_message::kOpen), 0u);
  SocialHandler::share();
  EXPECT_EQ(channel->listenerCount(social_message::kOpen), 1u) << "once, not twice";
}
