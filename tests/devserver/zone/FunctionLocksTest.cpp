// The client's function locks held by the server on the demo world: a road the client's own table locks for
// the role is refused with code 6 and the entry's tip, and changes nothing; it opens with the role.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <string>

using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Wednesday 2026-01-07 20:10 UTC: inside the world boss's daily window.
constexpr std::int64_t kBossWindow = 1767816600000LL;

// The clock stands still inside the boss window and SetUp gets the daily reset over with, so a
// change seen in the player comes from the request under test. Tests set the level directly, send
// a request, and compare the state before and after.
struct FunctionLocks : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(ZoneClient::code(client.login("demo", "demo-token")), 0);
    client.get("CheckLoginServlet");  // the day's reset is behind
  }
  // Writes the level straight into the role, past any servlet, so a test can also lower it between
  // cases.
  void setLevel(int level) {
    std::int64_t id = client.role;
    server->run([&](World& w) { w.player(id)->role["level"] = level; });
  }
  // Takes the whole player, not just the role, so a refused request that touched cards, items or
  // maps would show up in the comparison too.
  Json::Value stateOf() {
    std::int64_t id = client.role;
    return server->run([&](World& w) { return w.player(id)->toJson(); });
  }
  static devserver::ServerOptions options() {
    devserver::ServerOptions o = devserver_test::demoWorldOptions();
    // A fixed time keeps the boss window open whenever the tests run, leaving the role's level as
    // the reason for a refusal.
    o.nowMs = [] { return kBossWindow; };
    return o;
  }
  LoopbackServer server{options()};
  ZoneClient client{server};
};

}  // namespace

TEST_F(FunctionLocks, LockedRoadsAnswerTheLocksTipAndChangeNothing) {
  struct Case {
    const char* servlet;
    const char* body;
    int level;  // the role's level while locked
    const char* tip;
  };
  // The levels sit below the lock named in the tip: 5 for the locks at 10, 12 and 15, and 4 for
  // equipment, which opens at 5.
  const Case cases[] = {
      {"BuySkinServlet", R"(data={"skinId":800302})", 5, "15级开放皮肤"},
      {"MoveSkinServlet", R"(data={"skinId":3})", 5, "15级开放皮肤"},
      {"CompeteServlet", R"(data={"type":1})", 5, "10级开放竞技场"},
      {"CompeteServlet", R"(data={"type":2,"id":3})", 5, "10级开放竞技场"},
      {"CompeteServlet", R"(data={"type":6})", 5, "10级开放竞技场"},
      {"RecipeDebrisServlet", R"(data={"type":1,"recipeDebrisId":200004})", 5, "12级并通过1-5开放碎片掠夺"},
      {"RecipeDebrisServlet", R"(data={"type":4})", 5, "12级并通过1-5开放碎片掠夺"},
      {"EnhancedEquipmentServlet", R"(data={"equipId":3})", 4, "5级开放装备"},
      {"EnhancedEquipmentServlet", R"(data={"type":2,"equipId":3})", 4, "5级开放装备"},
  };
  for (const Case& c : cases) {
    setLevel(c.level);
    // Taken after setLevel(), so the test's own edit is not counted as a change made by the
    // request.
    Json::Value before = stateOf();
    Json::Value reply = client.post(c.servlet, c.body);
    EXPECT_EQ(ZoneClient::code(reply), 6) << c.servlet << " " << c.body;
    EXPECT_EQ(reply["errorCode"]["desc"].asString(), c.tip) << c.servlet << " " << c.body;
    EXPECT_EQ(stateOf().toStyledString(), before.toStyledString()) << c.servlet << " " << c.body;
  }
  // Exactly the level of the skin lock and above the arena's 10, so bodies refused in the table
  // are now accepted.
  setLevel(15);
  EXPECT_EQ(ZoneClient::code(client.post("BuySkinServlet", R"(data={"skinId":800302})")), 0);
  EXPECT_EQ(ZoneClient::code(client.post("CompeteServlet", R"(data={"type":1})")), 0);
}

TEST_F(FunctionLocks, PlunderOpensWithItsLevelAndItsMap) {
  auto owners = [&] { return client.post("RecipeDebrisServlet", R"(data={"type":1,"recipeDebrisId":200004})"); };
  // Meets the level half of the lock exactly, so the refusal that follows comes from the map half.
  setLevel(12);
  EXPECT_EQ(ZoneClient::code(owners()), 6) << "map 105 is not open: 104 is not passed";
  std::int64_t id = client.role;
  server->run([&](World& w) {
    Json::Value passed(Json::objectValue);
    passed["pveId"] = 104;
    passed["status"] = 1;
    passed["starPoint"] = 3;
    // The map key and pveId inside the entry carry the same number; keep them equal when adding
    // another passed map.
    w.player(id)->keyed["pve"][104] = passed;
  });
  Json::Value open = owners();
  EXPECT_EQ(ZoneClient::code(open), 0) << open.toStyledString();
}

TEST_F(FunctionLocks, TheWorldBossAdmitsRolesFromItsLevelOn) {
  ZoneSocket socket(server);
  ASSERT_FALSE(socket.init(client.session).isMember("error"));
  setLevel(4);
  // Read before the refused requests, to show that the refused power purchase took no coins.
  const std::int64_t coin = stateOf()["role"]["coin"].asInt64();
  Json::Value fight(Json::objectValue);
  fight["boss_scene_id"] = 1;
  fight["index"] = 1;
  fight["boss_id"] = 610001;
  Json::Value power(Json::objectValue);
  power["power_type"] = 0;
  Json::Value refusedFight = socket.request("CSQ_BossFight", 2, fight);
  Json::Value refusedPower = socket.request("CSQ_BossWarPower", 3, power);
  EXPECT_EQ(refusedFight["error"]["code"].asInt(), 6);
  EXPECT_EQ(refusedPower["error"]["code"].asInt(), 6);
  EXPECT_EQ(refusedPower["error"]["desc"].asString(), "世界首领需要等级5");
  EXPECT_EQ(stateOf()["role"]["coin"].asInt64(), coin);
  // Exactly the required level, so the limit is inclusive. The same socket is used on, which shows
  // that the level is checked per request and not when the channel is opened.
  setLevel(5);
  EXPECT_FALSE(socket.request("CSQ_BossWarPower", 4, power).isMember("error"));
  EXPECT_FALSE(socket.request("CSQ_BossFight", 5, fight).isMember("error"));
}
