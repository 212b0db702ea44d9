// The sweeps of "PVEServlet" type 4 on the demo world's veteran role.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// JsonCpp keeps members sorted by key text, so expected lists are written in that order, whatever
// order the maps were swept in. A value that is not an object gives an empty list, and the
// comparison fails instead of JsonCpp raising an error.
std::vector<std::string> keysOf(const Json::Value& object) {
  return object.isObject() ? object.getMemberNames() : std::vector<std::string>();
}

// Energy and map records are set directly in the server's world, then the sweep itself goes
// through the servlet like a real request. Login has to come first, because the setters find the
// player by the role id it stores.
struct SweepServlet : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":1})")), 0);
  }
  void setEnergy(int energy) {
    std::int64_t role = client.role;
    server->run([&](World& w) { w.player(role)->role["energy"] = energy; });
  }
  void setRecord(int map, int stars, int status) {
    std::int64_t role = client.role;
    server->run([&](World& w) {
      Json::Value& r = w.player(role)->keyed["pve"][map];
      r["starPoint"] = stars;
      r["status"] = status;
    });
  }
  // The same regionId field carries an area code such as 191, a cave route such as 1991 or a
  // single campaign map such as 101.
  Json::Value sweep(int code) {
    return client.post("PVEServlet", R"(data={"type":4,"regionId":)" + std::to_string(code) + "}");
  }
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

TEST_F(SweepServlet, AnAreaSweepsItsMapsInOrderWhileTheEnergyLasts) {
  setEnergy(4);
  Json::Value none = sweep(191);
  EXPECT_EQ(ZoneClient::code(none), 13) << "energy below the first map";
  EXPECT_FALSE(none.isMember("role"));

  // Maps 1091 and 1191 together cost 12, so 13 leaves 1, too little for the 8 of map 1291. The
  // sweep still succeeds with the maps it could pay for.
  setEnergy(13);
  Json::Value first = sweep(191);
  ASSERT_EQ(ZoneClient::code(first), 0) << first.toStyledString();
  EXPECT_EQ(keysOf(first["dropMap"]), (std::vector<std::string>{"1091", "1191"})) << "1291 costs 8 more";
  EXPECT_EQ(first["role"]["energy"].asInt(), 1);
  EXPECT_EQ(first["dropMap"]["1091"]["gold"].asInt(), 500);
  EXPECT_EQ(first["dropMap"]["1191"]["exp"].asInt(), 160);
  EXPECT_EQ(first["dropMap"]["1091"]["drop"].size(), 1u);
  // Two matching records mean that both swept maps, and no third one, were counted as played once.
  int counted = 0;
  for (const Json::Value& record : first["pve"])
    if (record["finishCount"].asInt() == 1 && record["count"].asInt() == 1) ++counted;
  EXPECT_EQ(counted, 2);

  // With 50 energy the cost no longer matters, so only the daily limit can keep the first two maps
  // out. After 1291 is swept too, the area has nothing left and answers 26.
  setEnergy(50);
  Json::Value second = sweep(191);
  ASSERT_EQ(ZoneClient::code(second), 0);
  EXPECT_EQ(keysOf(second["dropMap"]), (std::vector<std::string>{"1291"})) << "the others are at today's limit";
  EXPECT_EQ(ZoneClient::code(sweep(191)), 26);
  EXPECT_EQ(ZoneClient::code(sweep(391)), 6) << "area 2 has no maps the player passed";
}

TEST_F(SweepServlet, ACaveSweepFollowsItsRoute) {
  setEnergy(30);
  // The last digit picks the route and the rest names the cave: 1991 is route 1 of cave 199, and
  // the drops are keyed by the cave alone.
  Json::Value gold = sweep(1991);
  ASSERT_EQ(ZoneClient::code(gold), 0) << gold.toStyledString();
  EXPECT_EQ(keysOf(gold["dropMap"]), (std::vector<std::string>{"199"}));
  EXPECT_EQ(gold["dropMap"]["199"]["gold"].asInt(), 400 + 300) << "the gold route";
  Json::Value ghost = sweep(1992);
  ASSERT_EQ(ZoneClient::code(ghost), 0);
  // The second route pays only the 400 common to both. The two sweeps took 20 of the 30 energy.
  EXPECT_EQ(ghost["dropMap"]["199"]["gold"].asInt(), 400);
  EXPECT_EQ(ghost["role"]["energy"].asInt(), 10);
  EXPECT_EQ(ZoneClient::code(sweep(1993)), 6) << "1993 is no cave route and no map";
}

TEST_F(SweepServlet, ACampaignMapNeedsThreeStarsAndEnergy) {
  struct Case {
    int map, stars, status, energy, code;
  } cases[] = {
      {101, 3, 1, 5, 0},   // energy equal to the cost
      {102, 3, 1, 4, 13},  // one less
      {103, 2, 1, 50, 6},  // below three stars
      {104, 3, 0, 50, 6},  // not passed
      {777, 3, 1, 50, 6},  // no such map
  };
  for (const Case& c : cases) {
    // Writing a record for 777 would create one, so that case is left without it.
    if (c.map != 777) setRecord(c.map, c.stars, c.status);
    setEnergy(c.energy);
    Json::Value reply = sweep(c.map);
    EXPECT_EQ(ZoneClient::code(reply), c.code) << c.map;
    if (c.code == 0) {
      EXPECT_EQ(keysOf(reply["dropMap"]), (std::vector<std::string>{std::to_string(c.map)}));
      EXPECT_EQ(reply["role"]["energy"].asInt(), 0);
    } else {
      EXPECT_FALSE(reply["errorCode"]["desc"].asString().empty()) << c.map;
    }
  }
}

// This test builds its own server because the clock has to be in the options before the server
// starts.
TEST(SweepServletDays, TodaysLimitEndsWithTheDay) {
  devserver_test::ManualClock clock;
  devserver::ServerOptions options = devserver_test::demoWorldOptions();
  // The lambda holds a copy of the pointer, so the server reads the same counter that advance()
  // moves later.
  auto ms = clock.ms;
  options.nowMs = [ms] { return ms->load(); };
  LoopbackServer server(options);
  ZoneClient client(server);
  ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
  std::int64_t role = client.role;
  auto sweep = [&] { return ZoneClient::code(client.post("PVEServlet", R"(data={"type":4,"regionId":191})")); };
  auto fillUp = [&] { server->run([&](World& w) { w.player(role)->role["energy"] = 100; }); };
  // 100 energy covers the whole area, 12 + 8 = 20, with plenty to spare. The second sweep is
  // therefore refused with 26 for the limit and not with 13 for energy.
  fillUp();
  EXPECT_EQ(sweep(), 0);
  EXPECT_EQ(sweep(), 26);
  // A full day also ends the session, so a new login is needed before the next sweep can be
  // judged.
  clock.advance(devserver_test::ManualClock::kDay);
  ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0) << "the session has timed out";
  fillUp();
  EXPECT_EQ(sweep(), 0) << "the plays of yesterday no longer count";
}
