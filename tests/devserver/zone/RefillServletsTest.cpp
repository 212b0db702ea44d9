// The gem refills of energy and pkPoint on the demo world's veteran role.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Buys energy and pkPoint with gems through "RoleBaseServlet" and checks the value, the day's buy
// counter and the balance in the reply. SetUp sends one harmless request after the login so that
// the daily reset has run before a test writes its own counters. The refusal test then edits the
// world directly to reach each limit.
struct RefillServlets : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    // The day's reset comes with the first request; the counters a test sets must come after it.
    ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":1})")), 0);
  }
  void setRole(const char* key, int value) {
    std::int64_t role = client.role;
    server->run([&](World& w) { w.player(role)->role[key] = value; });
  }
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

TEST_F(RefillServlets, ARefillAddsTheRegenCountsABuyAndTakesThePrice) {
  struct Case {
    const char* body;
    const char* value;
    const char* counter;
    int before, added;
  } cases[] = {
      {R"(data={"type":3})", "energy", "energyIncCount", 4, 50},
      {R"(data={"type":4})", "pkPoint", "pkPointIncCount", 2, 5},
  };
  // The balance runs through both cases on one role: 200 falls to 180 after the energy and to 160
  // after the pkPoint, so each buy must take exactly 20.
  int coin = 200;
  for (const Case& c : cases) {
    Json::Value reply = client.post("RoleBaseServlet", c.body);
    ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
    EXPECT_EQ(reply["role"][c.value].asInt(), c.before + c.added) << c.body;
    EXPECT_EQ(reply["role"][c.counter].asInt(), 1) << c.body;
    coin -= 20;
    EXPECT_EQ(reply["role"]["coin"].asInt(), coin) << c.body;
  }
}

TEST_F(RefillServlets, RefusedWhenTheDaysBuysAreUsedOrTheGemsShort) {
  setRole("energyIncCount", 4);  // VIP 3 buys four a day
  Json::Value used = client.post("RoleBaseServlet", R"(data={"type":3})");
  EXPECT_NE(ZoneClient::code(used), 0);
  EXPECT_TRUE(used["errorCode"]["desc"].isString() && !used["errorCode"]["desc"].asString().empty());
  EXPECT_FALSE(used.isMember("role")) << "a refusal changes nothing";

  // One gem below the price of 20. The other refill is used here because its own counter is
  // untouched, so only the gems can be the reason.
  setRole("coin", 19);
  Json::Value poor = client.post("RoleBaseServlet", R"(data={"type":4})");
  EXPECT_NE(ZoneClient::code(poor), 0);
  // The two reasons must have different codes, whatever their values are.
  EXPECT_NE(ZoneClient::code(poor), ZoneClient::code(used));
  EXPECT_FALSE(poor.isMember("role"));
}
