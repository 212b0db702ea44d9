/*
 * Logs a role in over HTTP, opens a socket with that session and checks what the server hands back
 * when the role enters the game. Demo ties the steps together: login() gets the session and gives
 * it to a new socket, and enter() asks on that socket and returns the reply's data. The tests
 * about days drive a ManualClock and log in again after each jump, because the old session has
 * gone idle by then. The rest read the state of a seeded or a fresh role.
 */
#include "tests/devserver/zone/ZoneClient.h"

#include "devserver/PlayerState.h"

#include <gtest/gtest.h>

#include <memory>

using devserver::World;
using devserver_test::ManualClock;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// The demo role logged in with a socket, and its enter-game replies.
struct Demo {
  explicit Demo(LoopbackServer& server, const std::string& uid = "demo", const std::string& token = "demo-token")
      : server(server), uid(uid), token(token), client(server) {
    login();
  }
  // A new session and socket (after the clock moved past the idle time).
  void login() {
    client.login(uid, token);
    // The socket is replaced on each login and is given the session just received, so the HTTP
    // login has to come first.
    socket = std::make_unique<ZoneSocket>(server);
    socket->init(client.session);
  }
  // Returns the data member alone; a test that needs the reply's type or error calls
  // socket->request itself.
  Json::Value enter() { return socket->request("CSQ_EnterGame", ++id)["data"]; }
  // Whole days keep the time of day, so the day number moves by exactly the given count.
  Json::Value enterNextDay(ManualClock& clock, int days = 1) {
    clock.advance(days * ManualClock::kDay);
    login();
    return enter();
  }
  LoopbackServer& server;
  std::string uid, token;
  ZoneClient client;
  std::unique_ptr<ZoneSocket> socket;
  // Not reset by login(), so request numbers run on across sockets; the first enter() sends 2.
  std::int64_t id = 1;
};

}  // namespace

TEST(EnterGame, HandsOutTheWholeState) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Demo demo(server);
  Json::Value reply = demo.socket->request("CSQ_EnterGame", 7);
  EXPECT_EQ(reply["type"].asString(), "CSA_EnterGame") << "never the request's own type";
  EXPECT_FALSE(reply.isMember("error"));
  const Json::Value& data = reply["data"];
  EXPECT_EQ(data["errorCode"]["code"].asInt(), 0);
  for (const auto& key : devserver::PlayerState::roleKeys()) EXPECT_TRUE(data["role"].isMember(key)) << key;
  EXPECT_EQ(data["role"]["roleId"].asInt64(), demo.client.role);
  for (const char* member : {"card", "item", "equip", "pve", "skin"}) {
    // The comparison adds 1 for pve, so two maps are expected there and one entry in each other
    // list.
    ASSERT_EQ(data[member].size(), 1u + (std::string(member) == "pve")) << member;
    for (const auto& e : data[member]) EXPECT_EQ(e["modifyType"].asInt(), 1) << member;
  }
  // A missing member would also have size 0; this check tells an empty list from none.
  EXPECT_TRUE(data["recipeDebris"].isArray());
  EXPECT_EQ(data["recipeDebris"].size(), 0u);
  EXPECT_EQ(data["equip"][0]["equipPro"]["ad"].asInt(), 5);
  ASSERT_EQ(data["roleNotices"].size(), 1u);
  EXPECT_FALSE(data["roleNotices"][0].isMember("modifyType"));
  EXPECT_EQ(data["gameNotices"][0].asString(), "Welcome to the demo zone");
  EXPECT_EQ(data["handbooks"][0]["config"].asInt(), 500101);
  EXPECT_EQ(data["equipbooks"][0].asInt(), 200001);
  ASSERT_TRUE(data["tutorial"].isArray());
  EXPECT_EQ(data["tutorial"][0].asString(), "intro,group1");
}

TEST(EnterGame, FirstOfTheDayResetsTheDayAndCarriesTheLoginReward) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Demo demo(server);
  Json::Value first = demo.enter();
  EXPECT_EQ(first["limit"].size(), 0u) << "today's limits cleared";
  for (const auto& flag : first["role"]["dailyReward"]) EXPECT_EQ(flag.asInt(), 0);
  EXPECT_EQ(first["role"]["lastLogin"].asInt(), 1) << "the seed's count does not run on after a gap";
  ASSERT_TRUE(first.isMember("drop"));
  EXPECT_EQ(first["drop"]["gold"].asInt(), 100);
  EXPECT_EQ(first["role"]["gold"].asInt(), 5100) << "the reward is already applied";
  EXPECT_EQ(first["role"]["arenaRewardRank"].asInt(), 8) << "yesterday's rank is today's arena reward";

  // Same day and same session: the reward is neither sent nor credited again, so the gold stays at
  // 5100.
  Json::Value second = demo.enter();
  EXPECT_FALSE(second.isMember("drop"));
  EXPECT_EQ(second["role"]["gold"].asInt(), 5100);
}

TEST(EnterGame, ConsecutiveDaysCountOnAndAMissedDayStartsAgain) {
  ManualClock clock;
  LoopbackServer server(clock.options());
  Demo demo(server);
  EXPECT_EQ(demo.enter()["role"]["lastLogin"].asInt(), 1);
  Json::Value day2 = demo.enterNextDay(clock);
  EXPECT_EQ(day2["role"]["lastLogin"].asInt(), 2);
  ASSERT_EQ(day2["drop"]["drop"].size(), 1u);
  EXPECT_EQ(day2["drop"]["drop"][0]["id"].asInt(), 100001);
  EXPECT_EQ(day2["drop"]["drop"][0]["num"].asInt(), 2);
  for (const auto& item : day2["item"]) {
    if (item["itemId"].asInt() == 100001) {
      // Two of them came with this day's reward, so three were held before.
      EXPECT_EQ(item["itemNum"].asInt(), 5);
    }
  }
  Json::Value day3 = demo.enterNextDay(clock);
  EXPECT_EQ(day3["drop"]["drop"][0]["id"].asInt(), 500101);
  EXPECT_EQ(day3["card"].size(), 2u) << "a second hero card";
  // Two days on skips one day without a login, so the count falls back to 1 and does not go on to
  // 4.
  EXPECT_EQ(demo.enterNextDay(clock, 2)["role"]["lastLogin"].asInt(), 1);
}

TEST(EnterGame, TheDayBeginsAtTheUtcOffset) {
  ManualClock clock;
  clock.set(ManualClock::kStart - 10 * 3600 * 1000 + 22 * 3600 * 1000);  // 22:00 UTC
  devserver::ServerOptions options = clock.options();
  options.utcOffsetMinutes = 180;  // already 01:00 of the next day there
  LoopbackServer server(options);
  Demo demo(server);
  demo.enter();
  // It is 01:00 UTC of the next day by now. A day counted in UTC would give a second reward here
  // and none at the next step, where UTC has not changed its day, so the two checks together pin
  // the offset.
  clock.advance(3 * 3600 * 1000);  // 04:00 local: the same day
  demo.login();
  EXPECT_FALSE(demo.enter().isMember("drop"));
  clock.advance(21 * 3600 * 1000);  // 01:00 local on the day after
  demo.login();
  EXPECT_TRUE(demo.enter().isMember("drop"));
}

TEST(EnterGame, ReportedTutorialsAreListed) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Demo demo(server, "fresh", "t");
  // The first name is sent twice: both posts succeed, yet it is listed once, and names keep the
  // order in which they were first reported.
  for (const char* body : {"data={\"type\":2,\"name\":\"hub,group2\"}", "data={\"type\":2,\"name\":\"hub,group2\"}",
                           "data={\"type\":2,\"name\":\"arena,group1\"}"}) {
    EXPECT_EQ(ZoneClient::code(demo.client.post("RoleBaseServlet", body)), 0);
  }
  // A name that is not a string is refused with 1 and leaves no entry, hence the size of 2 below.
  EXPECT_EQ(ZoneClient::code(demo.client.post("RoleBaseServlet", "data={\"type\":2,\"name\":5}")), 1);
  Json::Value tutorial = demo.enter()["tutorial"];
  ASSERT_EQ(tutorial.size(), 2u);
  EXPECT_EQ(tutorial[0].asString(), "hub,group2");
  EXPECT_EQ(tutorial[1].asString(), "arena,group1");
}

TEST(EnterGame, ANewRoleStartsFromTheTemplate) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Demo demo(server, "fresh", "t");
  Json::Value data = demo.enter();
  EXPECT_EQ(data["role"]["level"].asInt(), 1);
  EXPECT_EQ(data["role"]["maxExp"].asInt(), 100);
  EXPECT_EQ(data["pve"].size(), 0u) << "no passed map: the client opens map 100";
}
