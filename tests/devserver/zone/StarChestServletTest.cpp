// The star chests of "PVEServlet" type 6 on the demo world's veteran role.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <string>

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// A fresh demo-world server and a logged-in client stand behind each test, so stars and claims do
// not carry over. The client is built from the server, which therefore has to be declared first.
struct StarChestServlet : ::testing::Test {
  void SetUp() override { ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0); }
  // Writes the map's record straight into the server's world, so a star count can be set without a
  // fight.
  void setStars(int id, int stars) {
    std::int64_t role = client.role;
    server->run([&](World& w) {
      Json::Value& r = w.player(role)->keyed["pve"][id];
      r["pveId"] = id;
      r["starPoint"] = stars;
    });
  }
  Json::Value claim(int region) {
    return client.post("PVEServlet", R"(data={"type":6,"regionId":)" + std::to_string(region) + "}");
  }
  // Chest progress sits in the same list as the map records, under the region's id: after a claim
  // its starPoint is the star count of the chest just opened. Without such a record the result is
  // -1.
  int markOf(const Json::Value& reply, int region) {
    for (const Json::Value& record : reply["pve"])
      if (record["pveId"].asInt() == region) return record["starPoint"].asInt();
    return -1;
  }
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

TEST_F(StarChestServlet, EachChestOpensOnceInOrderAsTheStarsReachIt) {
  // Region 2: chests at 5, 10 and 15 stars; the veteran has 3 stars on each of its five maps.
  setStars(201, 1);  // 13 stars
  Json::Value first = claim(2);
  ASSERT_EQ(ZoneClient::code(first), 0) << first.toStyledString();
  EXPECT_EQ(markOf(first, 2), 5);
  EXPECT_EQ(first["drop"]["gold"].asInt(), 5000);
  ASSERT_EQ(first["drop"]["drop"].size(), 1u);
  EXPECT_EQ(first["drop"]["drop"][0]["id"].asInt(), 100002);

  Json::Value second = claim(2);
  ASSERT_EQ(ZoneClient::code(second), 0);
  EXPECT_EQ(markOf(second, 2), 10);
  EXPECT_EQ(second["drop"]["coin"].asInt(), 50);

  Json::Value short_ = claim(2);
  EXPECT_EQ(ZoneClient::code(short_), 9) << "13 stars are below 15";
  EXPECT_FALSE(short_.isMember("drop"));

  // Back to 15 stars, so the last chest opens and the next refusal can only come from having none
  // left.
  setStars(201, 3);
  ASSERT_EQ(ZoneClient::code(claim(2)), 0);
  Json::Value done = claim(2);
  EXPECT_EQ(ZoneClient::code(done), 9) << "every chest claimed";
  EXPECT_FALSE(done["errorCode"]["desc"].asString().empty());
}

TEST_F(StarChestServlet, ARegionWithoutChestsOrABadIdIsRefused) {
  EXPECT_EQ(ZoneClient::code(claim(21)), 1) << "no chest names the region";
  EXPECT_EQ(ZoneClient::code(claim(99)), 1);
  EXPECT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":6,"regionId":"2"})")), 1);
  EXPECT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":6})")), 1);
}
