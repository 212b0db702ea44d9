/*
 * Checks the rules of the zone socket: who may speak, what is answered and when the server hangs
 * up. Most tests log in over HTTP, pass the session to a ZoneSocket and open the channel with
 * CSQ_Init; until that succeeds, requests get error 5. Answers repeat the request's name with CSA_
 * in place of CSQ_, while pushes carry no id. Where a reply has no id or may not come at all, the
 * tests read frames from the probe directly.
 */
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <chrono>

using devserver::LogQuery;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// How long a test listens before it accepts that no reply is coming. Each such check costs this
// full time, and a reply that came later would go unnoticed.
constexpr std::chrono::milliseconds kQuiet{200};

Json::Value sessionData(const std::string& session) {
  Json::Value data(Json::objectValue);
  data["session_id"] = session;
  return data;
}

}  // namespace

TEST(ZoneChannel, InitWithALiveSessionGivesServerTimeAndPlayer) {
  devserver_test::ManualClock clock;
  LoopbackServer server(clock.options());
  ZoneClient client(server);
  client.login("demo", "demo-token");
  ZoneSocket socket(server);
  Json::Value reply = socket.init(client.session, 4);
  EXPECT_EQ(reply["type"].asString(), "CSA_Init");
  EXPECT_EQ(reply["id"].asInt64(), 4);
  EXPECT_FALSE(reply.isMember("error"));
  // The clock moves only by hand, so the server's time can be compared exactly.
  EXPECT_EQ(reply["data"]["server_time"].asInt64(), clock.now());
  EXPECT_EQ(reply["data"]["player_id"].asInt64(), client.role);
  auto entry = server.log().last(LogQuery::forSocket("CSQ_Init"));
  ASSERT_TRUE(entry);
  // The log keeps the message but not the session id, which would let a reader of the log use the
  // session.
  EXPECT_EQ(entry->json["session_id"].asString(), "«redacted»");
}

TEST(ZoneChannel, InitWithABadSessionIsOuterErrorFive) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  server->expireSession(client.role);
  // An expired session, an unknown one, no data and data of the wrong type must all look the same
  // to the client. Each gets a new socket, because repeated refusals on one socket would close it.
  for (const Json::Value& data : {sessionData(client.session), sessionData("feed"), Json::Value(), Json::Value(5)}) {
    ZoneSocket socket(server);
    socket.probe.sendMessage("CSQ_Init", 1, data);
    auto reply = socket.probe.readJson();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["error"]["code"].asInt(), 5) << data.toStyledString();
  }
}

TEST(ZoneChannel, MessagesBeforeInitAreRefusedAndTheThirdCloses) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneSocket socket(server);
  for (int id = 1; id <= 2; ++id) {
    Json::Value reply = socket.request("CSQ_EnterGame", id);
    EXPECT_EQ(reply["error"]["code"].asInt(), 5);
    EXPECT_EQ(reply["type"].asString(), "CSA_EnterGame");
  }
  // The third message is still answered before the close. 1008 is the WebSocket code for a policy
  // violation.
  Json::Value third = socket.request("CSQ_GetGameBaseInfo", 3);
  EXPECT_EQ(third["error"]["code"].asInt(), 5);
  EXPECT_EQ(socket.probe.waitClose(), 1008);
}

TEST(ZoneChannel, ASecondInitOfTheSessionClosesTheOlderSocket) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  ZoneSocket older(server);
  ASSERT_FALSE(older.init(client.session).isMember("error"));
  ZoneSocket newer(server);
  ASSERT_FALSE(newer.init(client.session).isMember("error"));
  EXPECT_TRUE(older.probe.waitEnded());
  // Shows that closing the older socket left the session and the newer socket working.
  Json::Value reply = newer.request("CSQ_GetGameBaseInfo", 2);
  EXPECT_FALSE(reply.isMember("error"));
}

TEST(ZoneChannel, PushesReachTheInitialisedSocket) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  ZoneSocket socket(server);
  socket.init(client.session);
  Json::Value data(Json::objectValue);
  data["reason"] = 1;
  data["role"]["coin"] = 60;
  // The push is addressed by role, and the server finds the socket that was initialised for it.
  server->push(client.role, "CSN_Role", data);
  auto push = socket.probe.readJson();
  ASSERT_TRUE(push);
  EXPECT_EQ((*push)["type"].asString(), "CSN_Role");
  EXPECT_FALSE(push->isMember("id"));
  EXPECT_EQ((*push)["data"]["reason"].asInt(), 1);
}

TEST(ZoneChannel, SocialSyncIsAnsweredWithoutAnIdAndDeliveredMessagesAreNot) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  ZoneSocket socket(server);
  socket.init(client.session);
  Json::Value sync(Json::objectValue);
  sync["sessionId"] = client.session;
  socket.probe.sendMessage("CSQ_SocialSync", 0, sync);
  // ZoneSocket::request() would skip this reply, since it returns only a frame with the id it
  // sent.
  auto reply = socket.probe.readJson();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["type"].asString(), "CSA_SocialSync");
  for (const char* key : {"friends", "messages"}) EXPECT_TRUE((*reply)["data"][key].isArray()) << key;
  EXPECT_TRUE((*reply)["data"]["social_version"].isInt64());

  Json::Value delivered(Json::objectValue);
  delivered["message_ids"] = Json::Value(Json::arrayValue);
  socket.probe.sendMessage("CSF_Message", 0, delivered);
  EXPECT_FALSE(socket.probe.readJson(kQuiet));
  // Silence alone could also mean that the message was lost; the log entry proves that it arrived.
  EXPECT_EQ(server.log().count(LogQuery::forSocket("CSF_Message")), 1u);
}
