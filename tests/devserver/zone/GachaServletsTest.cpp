// The gacha servlet, the lucky roller's channel message and twisted fate on the demo world's veteran role (VIP 3,
// 200 gems, 3 tokens of gacha 1 and 2 of gacha 2, "loginDay" 2), with the draws seeded.
#include "devserver/src/fight/FightRandom.h"
#include "devserver/src/rules/GachaRules.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>
#include <json/writer.h>

#include <set>
#include <string>

using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Tests drawing by chance: the gacha with its free draws and prices, the roller's spin prizes and
// the daily twisted fate. A fixed seed is put into the demo world's options, and the fixture logs
// in the veteran and lets the daily reset pass before a test changes anything. Gacha and twisted
// fate go through servlet posts, while the roller uses a socket opened on the session of the same
// login. Tokens, gems, spins and candidates live on the server, so the requests inside a test
// depend on their order.
devserver::ServerOptions seeded(std::uint64_t seed) {
  devserver::ServerOptions o = devserver_test::demoWorldOptions();
  o.drawSeed = seed;
  return o;
}

struct GachaServlets : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    // The day's reset comes with the first request; what a test sets must come after it.
    ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":1})")), 0);
  }
  Json::Value gacha(int type, int id) {
    return client.post("GachaServlet",
                       "data={\"type\":" + std::to_string(type) + ",\"id\":" + std::to_string(id) + "}");
  }
  // Sets the field in the running world. Call it after SetUp, since the reset could otherwise
  // overwrite the value.
  void setRole(const char* key, Json::Int64 value) {
    std::int64_t role = client.role;
    server->run([&](World& w) { w.player(role)->role[key] = value; });
  }
  std::set<std::int64_t> cardUids() {
    std::int64_t role = client.role;
    return server->run([&](World& w) {
      std::set<std::int64_t> uids;
      for (const auto& [uid, card] : w.player(role)->keyed["card"]) uids.insert(uid);
      return uids;
    });
  }
  // Returns -1 when the reply has no such stack, which keeps a missing stack apart from one
  // counted down to 0.
  static int itemCount(const Json::Value& reply, int itemId) {
    for (const Json::Value& stack : reply["item"])
      if (stack["itemId"].asInt() == itemId) return stack["itemNum"].asInt();
    return -1;
  }
  // Opens the socket on first use and keeps it for the rest of the test, so tests without channel
  // messages never connect one. The id is raised before sending, so requests are numbered from 2
  // upwards.
  Json::Value channel(const std::string& type, const Json::Value& data) {
    if (!socket) {
      socket = std::make_unique<ZoneSocket>(server);
      socket->init(client.session);
    }
    return socket->request(type, ++id, data);
  }
  // Type 0 asks for the state, 2 spins ten times, 3 claims the personal prize and 4 the zone's
  // prize.
  Json::Value roller(int type) {
    Json::Value data(Json::objectValue);
    data["type"] = type;
    return channel("CSQ_ServerGacha", data);
  }

  LoopbackServer server{seeded(7)};
  ZoneClient client{server};
  std::unique_ptr<ZoneSocket> socket;
  std::int64_t id = 1;
};

}  // namespace

TEST(GachaPrice, TenDrawsCostTheDiscountedTenPrices) {
  // The first argument is a percentage of ten single prices: 2880 at 80 percent is 2304, and 600
  // at 90 percent is 540. A percentage of 0 gives a price of 0.
  EXPECT_EQ(devserver::rules::GachaRules::tenPrice(80, 288), 2304);
  EXPECT_EQ(devserver::rules::GachaRules::tenPrice(0, 288), 0);
  EXPECT_EQ(devserver::rules::GachaRules::tenPrice(90, 60), 540);
}

TEST_F(GachaServlets, TheConfigurationCountsFreeDrawsAndTheCooldownStartsAtTheLastFreeOne) {
  Json::Value config = gacha(1, -1);
  ASSERT_EQ(ZoneClient::code(config), 0) << config;
  Json::Value one = config["storeGacha"]["1"];
  EXPECT_EQ(one["price"].asInt(), 60);
  EXPECT_EQ(one["itemId"].asInt(), 180001);
  EXPECT_EQ(one["freeCount"].asInt(), 5);
  EXPECT_EQ(one["curCount"].asInt(), 5);
  EXPECT_EQ(one["coolTimes"].asInt(), 0);

  // Uids held before the draw, so the drawn card can be proved new by its uid; a second copy of a
  // known hero would still count.
  std::set<std::int64_t> before = cardUids();
  Json::Value drawn = gacha(3, 1);
  ASSERT_EQ(ZoneClient::code(drawn), 0) << drawn;
  ASSERT_EQ(drawn["card"].size(), 1u) << drawn;
  EXPECT_EQ(drawn["card"][0]["level"].asInt(), 1);
  EXPECT_FALSE(before.count(drawn["card"][0]["id"].asInt64())) << "a new card";
  EXPECT_FALSE(drawn["role"].isMember("coin")) << "the free draw costs nothing";

  // The configuration is asked for again because the draw changes it: free draws fall from 5 to 4
  // and the cool-down goes from 0 to 600.
  one = gacha(1, -1)["storeGacha"]["1"];
  EXPECT_EQ(one["curCount"].asInt(), 4);
  EXPECT_EQ(one["coolTimes"].asInt(), 600);
  // Within the cool-down the next draw takes a token.
  Json::Value paid = gacha(3, 1);
  ASSERT_EQ(ZoneClient::code(paid), 0);
  // One token of the original three is gone, so the earlier free draw took none.
  EXPECT_EQ(itemCount(paid, 180001), 2);
}

TEST_F(GachaServlets, TenDrawsPayTokensThenDiscountedGemsAndAShortageIs101) {
  // Enough for one purchase of ten: 540 is taken and 60 stays. That remainder cannot pay for ten
  // draws of gacha 2, whose two tokens do not cover them either.
  setRole("coin", 600);
  Json::Value ten = gacha(4, 1);  // three tokens do not cover ten: 90% of 600 gems
  ASSERT_EQ(ZoneClient::code(ten), 0) << ten;
  EXPECT_EQ(ten["card"].size(), 10u);
  EXPECT_EQ(ten["role"]["coin"].asInt(), 600 - 540);
  Json::Value refused = gacha(4, 2);
  EXPECT_EQ(ZoneClient::code(refused), devserver::rules::GachaRules::kNoGems);
  EXPECT_EQ(ZoneClient::code(gacha(3, 9)), 1) << "an unknown gacha";
}

TEST_F(GachaServlets, TheRollerCountsSpinsUsesFreeSpinsAndPaysPrizesOfTheWheel) {
  Json::Value state = roller(0);
  ASSERT_FALSE(state.isMember("error")) << state;
  EXPECT_EQ(state["data"]["serverPrize"].asInt(), 0);
  // These ten spins count twice, towards the personal prize and towards the zone's total, and both
  // claims below depend on them.
  Json::Value ten = roller(2);
  ASSERT_FALSE(ten.isMember("error")) << ten;
  ASSERT_EQ(ten["data"]["prize"].size(), 10u);
  for (const Json::Value& p : ten["data"]["prize"]) {
    EXPECT_GE(p.asInt(), 1);
    EXPECT_LE(p.asInt(), 20);
  }
  Json::Value claim = roller(3);  // ten spins reach the personal prize
  ASSERT_FALSE(claim.isMember("error")) << claim;
  EXPECT_EQ(claim["data"]["prizeStatus"].asInt(), 0);
  EXPECT_EQ(claim["data"]["drop"]["drop"][0]["id"].asInt(), 500312);
  // A repeated claim is answered with status 1 and not with an error, so callers have to look at
  // prizeStatus.
  Json::Value again = roller(3);
  EXPECT_EQ(again["data"]["prizeStatus"].asInt(), 1);
  // Status 1 here means not yet reached: the zone stands at 10 of 20. This early claim does not
  // spoil the later one.
  Json::Value zone = roller(4);  // ten of the zone's twenty
  EXPECT_EQ(zone["data"]["prizeStatus"].asInt(), 1);
  EXPECT_EQ(zone["data"]["nextServerPrize"].asInt(), 20);
  EXPECT_EQ(zone["data"]["serverCount"].asInt(), 10);
  // The second ten bring the zone to 20, so the same claim now answers status 0.
  roller(2);
  Json::Value reached = roller(4);
  EXPECT_EQ(reached["data"]["prizeStatus"].asInt(), 0) << reached;
  EXPECT_EQ(reached["data"]["serverPrize"].asInt(), 0) << "claimed";
}

TEST_F(GachaServlets, TwistedFateDealsFiveAndWinsOnePerLoginDayOnceADay) {
  Json::Value candidates = client.post("RoleBaseServlet", R"(data={"type":13})");
  ASSERT_EQ(ZoneClient::code(candidates), 0) << candidates;
  ASSERT_GE(candidates["loginDayReward"].size(), 5u);
  // Asking twice must give the same list, since the later draw is checked against the candidates
  // shown here.
  EXPECT_EQ(client.post("RoleBaseServlet", R"(data={"type":13})")["loginDayReward"], candidates["loginDayReward"])
      << "the day's candidates stay";
  Json::Value drawn = client.post("RoleBaseServlet", R"(data={"type":11})");
  ASSERT_EQ(ZoneClient::code(drawn), 0) << drawn;
  const Json::Value& won = drawn["drop"]["dropList"];
  // The number of prizes follows the role's loginDay, which is 2 for the veteran; changing the
  // demo role changes this size.
  ASSERT_EQ(won.size(), 2u) << "login day 2";
  std::set<std::string> offered;
  for (const Json::Value& c : candidates["loginDayReward"]) offered.insert(c.asString());
  // The two prizes must differ, so a candidate that has been won is not drawn a second time.
  EXPECT_NE(won[0].asString(), won[1].asString());
  for (const Json::Value& w : won) EXPECT_TRUE(offered.count(w.asString())) << w;
  // After the draw both requests answer 9, so even the candidate list is closed for the rest of
  // the day.
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":11})")), 9);
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":13})")), 9);
}

TEST(GachaSeed, ASeedRepeatsTheDraws) {
  // Builds a complete server for each call, so equal lists come from the seed and not from
  // candidates stored for the day. The map request comes first for the same reason as in SetUp.
  auto draw = [](std::uint64_t seed) {
    LoopbackServer server(seeded(seed));
    ZoneClient client(server);
    client.login("veteran", "veteran-token");
    client.post("PVEServlet", R"(data={"type":1})");
    return client.post("RoleBaseServlet", R"(data={"type":13})")["loginDayReward"];
  };
  // Checks repetition only. Two different seeds are not compared, since they could deal the same
  // list by chance.
  EXPECT_EQ(draw(11), draw(11));
}
