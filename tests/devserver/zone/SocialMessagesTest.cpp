// Another player's lineup and following players: the lineup's prices and refusals, and follows that make
// friends and reach the followed player.
#include "tests/devserver/zone/ZoneClient.h"

#include "devserver/PlayerState.h"
#include "devserver/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

struct Player {
  Player(LoopbackServer& server, const std::string& uid) : client(server) {
    client.login(uid, uid + "-token");
    socket = std::make_unique<ZoneSocket>(server);
    EXPECT_FALSE(socket->init(client.session).isMember("error"));
  }
  Json::Value send(const char* type, std::int64_t target, int lookType = -1) {
    Json::Value data(Json::objectValue);
    data["player_id"] = Json::Int64(target);
    if (lookType >= 0) data["type"] = lookType;
    return socket->request(type, ++id, data);
  }
  ZoneClient client;
  std::unique_ptr<ZoneSocket> socket;
  std::int64_t id = 1;
};

struct SocialMessages : ::testing::Test {
  LoopbackServer server{devserver_test::demoWorldOptions()};
  Player demo{server, "demo"};
  Player veteran{server, "veteran"};

  std::int64_t coin(std::int64_t role) {
    return server.server().run([&](World& w) { return w.player(role)->roleInt("coin"); });
  }
};

int code(const Json::Value& reply) { return reply["error"]["code"].asInt(); }

}  // namespace

TEST_F(SocialMessages, ALookIsRefusedForStrangersForFreeAndWithoutTheGems) {
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", 999999, 1)), 100);
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", demo.client.role, 0)), 101);
  std::int64_t me = veteran.client.role;
  server.server().run([&](World& w) { w.player(me)->role["coin"] = 4; });
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", demo.client.role, 1)), 3);
  EXPECT_EQ(coin(me), 4);
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", demo.client.role, 2)), 4);
}

TEST_F(SocialMessages, APaidLookSpendsTheGemsAndAnswersTheSitedCardsWithTheirEquipment) {
  std::int64_t me = veteran.client.role;
  const std::int64_t before = coin(me);
  Json::Value reply = veteran.send("CSQ_GetPlayerDetail", demo.client.role, 1);
  ASSERT_FALSE(reply.isMember("error")) << reply.toStyledString();
  EXPECT_EQ(coin(me), before - 5);
  const Json::Value& data = reply["data"];
  EXPECT_EQ(data["coin"].asInt64(), before - 5);
  ASSERT_TRUE(data["cards"].isArray());
  ASSERT_FALSE(data["cards"].empty());
  for (const Json::Value& card : data["cards"]) {
    int site = card["fight_pos"].asInt();
    EXPECT_TRUE((site >= 1 && site <= 6) || (site >= 21 && site <= 27)) << site;
    EXPECT_TRUE(card["equips"].isArray());
  }
}

TEST_F(SocialMessages, FollowingBackMakesFriendsAndTheFollowedPlayerHearsOfIt) {
  Json::Value first = veteran.send("CSQ_SocialFollow", demo.client.role);
  ASSERT_FALSE(first.isMember("error")) << first.toStyledString();
  EXPECT_EQ(first["data"]["player"]["status"].asInt(), 2);
  EXPECT_EQ(first["data"]["player"]["player_id"].asInt64(), demo.client.role);
  bool heard = false;
  for (int i = 0; i < 5 && !heard; ++i) {
    std::optional<Json::Value> frame = demo.socket->probe.readJson();
    heard = frame && (*frame)["type"] == "CSN_SocialFan";
  }
  EXPECT_TRUE(heard);
  Json::Value locked = demo.send("CSQ_SocialFollow", veteran.client.role);
  EXPECT_EQ(code(locked), 6) << "friends open at level 9, the demo role is at 5";
  EXPECT_EQ(locked["error"]["desc"].asString(), "9级开放好友") << "the lock's own tip";
  std::int64_t id = demo.client.role;
  server->run([&](devserver::World& w) { w.player(id)->role["level"] = 9; });
  Json::Value back = demo.send("CSQ_SocialFollow", veteran.client.role);
  EXPECT_EQ(back["data"]["player"]["status"].asInt(), 3);
  Json::Value look = veteran.send("CSQ_GetPlayerDetail", demo.client.role, 0);
  EXPECT_FALSE(look.isMember("error")) << look.toStyledString();
  EXPECT_EQ(code(veteran.send("CSQ_SocialFollow", 999999)), 100);
}
