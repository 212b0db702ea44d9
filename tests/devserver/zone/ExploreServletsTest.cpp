// The map walk of "PVEServlet" (types 2, 3, 5) on the demo world's demo role, map 101.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <string>

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Walks the demo player over map 101 by posting orders and comparing each reply with the role held
// by the server. Logging in during SetUp gives the client the role id that the direct reads in
// role() depend on. A step moves the walk on, so the calls inside a test build on one another and
// cannot be reordered freely. Each test gets its own server and login, because gtest builds the
// fixture anew.
struct ExploreServlets : ::testing::Test {
  void SetUp() override { ASSERT_EQ(ZoneClient::code(client.login("demo", "demo-token")), 0); }
  Json::Value step(int order, int type = 2, int map = 101) {
    return client.post("PVEServlet", "data={\"type\":" + std::to_string(type) + ",\"mapId\":" + std::to_string(map) +
                                         ",\"orderId\":" + std::to_string(order) + "}");
  }
  // The role is copied inside run(), so the result is a snapshot: later steps do not alter it, and
  // a fresh call is needed to see their effect.
  Json::Value role() {
    std::int64_t id = client.role;
    return server->run([&](World& w) { return w.player(id)->role; });
  }
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

TEST_F(ExploreServlets, EachStepSpendsTheMapCostAndAnswersByTheInstancesObject) {
  // Taken before the first step, so that the map's cost of 5 shows as a difference whatever energy
  // the demo role starts with.
  int energy = role()["energy"].asInt();
  Json::Value gold = step(11);
  ASSERT_EQ(ZoneClient::code(gold), 0) << gold.toStyledString();
  EXPECT_EQ(gold["role"]["orderId"].asInt(), 11);
  EXPECT_EQ(gold["role"]["energy"].asInt(), energy - 5);
  EXPECT_EQ(gold["drop"]["gold"].asInt(), 200);

  Json::Value item = step(12);
  ASSERT_EQ(item["drop"]["drop"].size(), 1u);
  EXPECT_EQ(item["drop"]["drop"][0]["id"].asInt(), 100001);

  Json::Value box = step(13);
  EXPECT_EQ(box["drop"]["smallBoxNum"].asInt(), 1);
  EXPECT_EQ(box["role"]["smallBoxNum"].asInt(), 1);

  // Wins are compared with the count just before the fight, so the check does not depend on the
  // demo role's record.
  int wins = role()["pveWin"].asInt();
  Json::Value monster = step(1);
  ASSERT_EQ(ZoneClient::code(monster), 0) << monster.toStyledString();
  EXPECT_EQ(monster["fightMsg"]["isWin"].asInt(), 1);
  EXPECT_FALSE(monster["fightMsg"]["fightRole"].empty());
  EXPECT_EQ(monster["role"]["pveWin"].asInt(), wins + 1);
  EXPECT_EQ(monster["drop"]["gold"].asInt(), 110);

  Json::Value ambush = step(2);
  EXPECT_EQ(ambush["fightMsg"]["reason"].asInt(), 3);
  EXPECT_EQ(ambush["targetRole"]["roleName"].asString(), "Raider");
  EXPECT_EQ(ambush["fightMsg"]["roleName"].asString(), "Raider");

  // The fork on the big box: the right way passes more gold to the end.
  EXPECT_EQ(step(14)["drop"]["bigBoxNum"].asInt(), 1);
  EXPECT_EQ(step(15)["drop"]["gold"].asInt(), 200);
  // The end closes the walk: the order returns to 0, both kinds of box pay out (150 and 400 gold),
  // and their counters are expected at 0 below.
  Json::Value end = step(90);
  ASSERT_EQ(ZoneClient::code(end), 0) << end.toStyledString();
  EXPECT_EQ(end["starPoint"].asInt(), 3);
  EXPECT_EQ(end["role"]["orderId"].asInt(), 0);
  EXPECT_EQ(end["smallBoxDrop"]["gold"].asInt(), 150) << "the box picked up on the way opens at the end";
  EXPECT_EQ(end["bigBoxDrop"]["gold"].asInt(), 400);
  // Stays false when the reply has no entry for map 101, so a missing entry fails just like a
  // wrong status or star count.
  bool passed = false;
  for (const Json::Value& r : end["pve"])
    if (r["pveId"].asInt() == 101) passed = r["status"].asInt() == 1 && r["starPoint"].asInt() == 3;
  EXPECT_TRUE(passed) << end.toStyledString();
  EXPECT_EQ(role()["smallBoxNum"].asInt(), 0);
  EXPECT_EQ(role()["bigBoxNum"].asInt(), 0);
}

TEST_F(ExploreServlets, RefusedStepsAnswerACodeAndChangeNothing) {
  std::int64_t id = client.role;
  // One less than the step's cost of 5, so the otherwise valid first step fails for energy alone.
  server->run([&](World& w) { w.player(id)->role["energy"] = 4; });
  Json::Value low = step(11);
  EXPECT_EQ(ZoneClient::code(low), 8);
  EXPECT_FALSE(low["errorCode"]["desc"].asString().empty());
  EXPECT_EQ(ZoneClient::code(step(11, 2, 103)), 6) << "map 102 is not passed";
  EXPECT_EQ(ZoneClient::code(step(0)), 1);
  EXPECT_EQ(ZoneClient::code(step(10000)), 1);
  EXPECT_EQ(ZoneClient::code(step(11, 2, 777)), 1);
  EXPECT_EQ(role()["energy"].asInt(), 4);
}

TEST_F(ExploreServlets, AStepAfterDefeatWithoutALostBattleAndTheQuit) {
  ASSERT_EQ(ZoneClient::code(step(11)), 0);
  Json::Value after = step(11, 5);
  EXPECT_EQ(ZoneClient::code(after), 232) << "no battle was lost there";
  EXPECT_EQ(after["role"]["orderId"].asInt(), 11) << "where the server has the player";
  Json::Value unknown = step(55);
  EXPECT_EQ(ZoneClient::code(unknown), 4) << "an instance the map does not have";
  EXPECT_FALSE(unknown["errorCode"]["desc"].asString().empty());
  // These two steps put a small box into the counter, so the quit has something to discard.
  step(12);
  step(13);
  EXPECT_EQ(role()["smallBoxNum"].asInt(), 1);
  Json::Value quit = client.post("PVEServlet", R"(data={"type":3})");
  ASSERT_EQ(ZoneClient::code(quit), 0);
  EXPECT_EQ(quit["role"]["orderId"].asInt(), 0);
  EXPECT_EQ(role()["smallBoxNum"].asInt(), 0);
  EXPECT_EQ(ZoneClient::code(step(12)), 232) << "a new walk starts on the map's start";
  EXPECT_EQ(ZoneClient::code(step(11)), 0);
}
