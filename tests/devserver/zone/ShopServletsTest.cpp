// The store's purchase, the VIP tasks' claims, the pay poll, the monthly card's bonus, the player refresh and the
// "QQ" order on the demo world's veteran role (VIP 3, 200 gems, 50000 gold).
#include "devserver/src/rules/ShopRules.h"
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

using devserver::World;
using devserver_test::HttpProbe;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Checks what is bought, claimed and paid out, both by calling the cost rule directly and by
// posting to the servlets of a running server. The helpers work in two directions: setRole and
// setLimit write into the server's world to prepare a state, while itemCount, limitOf and task
// look up one entry in a reply. Limits are counters keyed by a type, and they serve purchase
// quotas, the one-time bonus and the monthly card's daily mark alike. SetUp lets the daily reset
// pass first, as it would otherwise undo the prepared counters.
struct ShopServlets : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    // The day's reset comes with the first request; what a test sets must come after it.
    ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":1})")), 0);
  }
  void setRole(const char* key, Json::Int64 value) {
    std::int64_t role = client.role;
    server->run([&](World& w) { w.player(role)->role[key] = value; });
  }
  // Replaces the whole counter of that type, whether or not the role had one. The type is stored
  // both as the key and inside the entry, where limitOf finds it in a reply.
  void setLimit(int type, int count) {
    std::int64_t role = client.role;
    server->run([&](World& w) {
      Json::Value limit(Json::objectValue);
      limit["limitType"] = type;
      limit["count"] = count;
      w.player(role)->keyed["limit"][type] = limit;
    });
  }
  Json::Value buy(int id, int num) {
    return client.post("BuyServlet", "data={\"id\":" + std::to_string(id) + ",\"num\":" + std::to_string(num) + "}");
  }
  static int itemCount(const Json::Value& reply, int itemId) {
    for (const Json::Value& stack : reply["item"])
      if (stack["itemId"].asInt() == itemId) return stack["itemNum"].asInt();
    // Tells a stack that the reply does not list from one with a count of 0.
    return -1;
  }
  static int limitOf(const Json::Value& reply, int type) {
    for (const Json::Value& limit : reply["limit"])
      if (limit["limitType"].asInt() == type) return limit["count"].asInt();
    return -1;
  }
  // The pointer leads into the reply passed in, so that reply must be a named value that outlives
  // its use, and a caller checks for null before it reads the status.
  static const Json::Value* task(const Json::Value& reply, int id) {
    for (const Json::Value& t : reply["vipTask"])
      if (t["taskId"].asInt() == id) return &t;
    return nullptr;
  }
  // Uses the server's own clock, in seconds, so that the card times set from it compare exactly
  // with what the server sees.
  std::int64_t nowSeconds() {
    return server->run([](World& w) { return w.nowMs() / 1000; });
  }

  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

// With a quota the price climbs with each unit already bought: n * price + n * add * (2 * bought +
// n - 1) / 2. Two units at 100 after three bought give 200 + 2 * 10 * 7 / 2 = 270, and a discount
// of 0.9 makes it 243. Without a quota the step is ignored and the cost is 200. The float rows pin
// the rounding: 26.99999 must become 27 and 169.15 must become 169, so neither cutting off nor
// rounding up fits both.
TEST(ShopCost, TheCostIsTheClientsFormulaAndAWholeProductKeepsItsUnit) {
  struct Case {
    int price, add;
    bool limited;
    int bought, n;
    double discount;
    std::int64_t cost;
  } cases[] = {
      {100, 10, true, 3, 2, 1.0, 270},
      {100, 10, true, 3, 2, 0.9, 243},
      {100, 10, false, 3, 2, 1.0, 200},
      // The client's factor is a float: 0.9f times 30 is 26.99999…
      {30, 0, false, 0, 1, double(0.9f), 27},
      {199, 0, false, 0, 1, double(0.85f), 169},
      {20, 5, true, 0, 3, 1.0, 75},
  };
  for (const Case& c : cases)
    EXPECT_EQ(devserver::rules::ShopRules::cost(c.price, c.add, c.limited, c.bought, c.n, c.discount), c.cost)
        << c.price << " " << c.n << " " << c.discount;
}

TEST_F(ShopServlets, APurchaseTakesTheCostAndCountsTheQuota) {
  // Row 1: 20 gems, 5 more per unit already bought, quota team 1 (VIP 3: 20 a day).
  setLimit(1, 3);
  Json::Value reply = buy(1, 2);
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  // The same climb on a real row: 40 for the units plus 35 for the three already bought make 75,
  // which leaves 125 gems.
  EXPECT_EQ(reply["role"]["coin"].asInt(), 200 - (2 * 20 + 2 * 5 * (6 + 2 - 1) / 2));
  EXPECT_EQ(itemCount(reply, 100001), 7) << "two more of the five";
  EXPECT_EQ(limitOf(reply, 1), 5);

  Json::Value gold = buy(7, 2);  // 800 gold each, no quota
  ASSERT_EQ(ZoneClient::code(gold), 0) << gold.toStyledString();
  EXPECT_EQ(gold["role"]["gold"].asInt(), 50000 - 1600);
  // The role part of the reply leaves out the gems, which this purchase did not touch.
  EXPECT_FALSE(gold["role"].isMember("coin"));
  EXPECT_EQ(limitOf(gold, 0), -1) << "no counter for a row without a quota";
}

TEST_F(ShopServlets, APurchaseIsRefusedBelowTheVipLevelPastTheQuotaOrWithoutFunds) {
  struct Case {
    const char* what;
    int id, num;
    int code;
  } cases[] = {
      {"no such row", 99, 1, 4},    {"a count of 0", 1, 0, 1},  {"a count past 999", 3, 1000, 1},
      {"past the quota", 1, 21, 7}, {"short of gems", 3, 3, 3}, {"short of gold", 8, 40, 2},
  };
  // All rows run on one role, which works because a refusal changes nothing. Row 1 has its full
  // quota of 20 here, so 21 is the smallest count past it.
  for (const Case& c : cases) {
    Json::Value reply = buy(c.id, c.num);
    EXPECT_EQ(ZoneClient::code(reply), c.code) << c.what;
    EXPECT_FALSE(reply.isMember("role")) << c.what << ": nothing changes";
  }
  // Lowered only after the table, whose quota row counts on VIP 3.
  setRole("vipLevel", 2);
  EXPECT_EQ(ZoneClient::code(buy(11, 1)), 6) << "row 11 needs VIP 3";
  EXPECT_EQ(ZoneClient::code(client.post("BuyServlet", R"(data={"id":"1","num":1})")), 1) << "an id as text";
}

TEST_F(ShopServlets, ADoneTaskIsClaimedOnceAndRatingMarksTheRateTheGameTaskDone) {
  Json::Value claim = client.post("VipServlet", R"(data={"type":2,"id":2})");
  ASSERT_EQ(ZoneClient::code(claim), 0) << claim.toStyledString();
  ASSERT_NE(task(claim, 2), nullptr);
  EXPECT_EQ((*task(claim, 2))["status"].asInt(), 1);
  EXPECT_EQ(claim["drop"]["drop"][0]["id"].asInt(), 100010) << "task 2 gives two crystals";
  EXPECT_EQ(claim["drop"]["drop"][0]["num"].asInt(), 2);
  EXPECT_EQ(itemCount(claim, 100010), 5);
  // Claiming task 2 also sets the counter of type 4 to 1, apart from the task's own status.
  ASSERT_TRUE(claim["limit"].isArray()) << "the first-purchase bonus is taken for good";
  EXPECT_EQ(claim["limit"][0]["limitType"].asInt(), 4);
  EXPECT_EQ(claim["limit"][0]["count"].asInt(), 1);
  for (const char* body : {R"(data={"type":2,"id":2})", R"(data={"type":2,"id":1})", R"(data={"type":2,"id":3})"})
    EXPECT_EQ(ZoneClient::code(client.post("VipServlet", body)), 9) << body << ": taken or open";

  // Code 1 says that this task can never be marked by the client, unlike code 9, which says that a
  // reward is not to be had now.
  EXPECT_EQ(ZoneClient::code(client.post("VipServlet", R"(data={"type":3,"id":3})")), 1) << "only task 42";
  Json::Value rated = client.post("VipServlet", R"(data={"type":3,"id":42})");
  ASSERT_EQ(ZoneClient::code(rated), 0);
  ASSERT_NE(task(rated, 42), nullptr);
  // Marking and claiming are two steps: the mark lists the task with status 0, and only the claim
  // after it pays.
  EXPECT_EQ((*task(rated, 42))["status"].asInt(), 0) << "done, not yet taken";
  Json::Value reward = client.post("VipServlet", R"(data={"type":2,"id":42})");
  ASSERT_EQ(ZoneClient::code(reward), 0);
  // The balance was still 200 here, as task 2 paid in items.
  EXPECT_EQ(reward["role"]["coin"].asInt(), 220) << "its 20 gems";
}

TEST_F(ShopServlets, ThePollAnswersTheRechargeValuesAndEnterGameTheWholeState) {
  Json::Value poll = client.post("RoleBaseServlet", R"(data={"type":10})");
  ASSERT_EQ(ZoneClient::code(poll), 0);
  for (const char* key : {"coin", "monthVipTime", "vipLevel", "totalCoin"})
    EXPECT_TRUE(poll["role"][key].isInt()) << key;
  EXPECT_EQ(poll["role"]["coin"].asInt(), 200);
  EXPECT_EQ(poll["role"]["totalCoin"].asInt(), 1000);

  // Sent with an empty body: the session alone picks the role.
  Json::Value whole = client.post("EnterGameServlet", "");
  ASSERT_EQ(ZoneClient::code(whole), 0);
  EXPECT_EQ(whole["role"]["roleName"].asString(), "Veteran");
  EXPECT_TRUE(whole["card"].isArray() && whole["card"].size() > 0);
  EXPECT_TRUE(whole["pve"].isArray());
}

TEST_F(ShopServlets, TheMonthlyBonusNeedsARunningCardAndComesOnceADay) {
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":12})")), 9) << "no card";
  // A day and a half ahead keeps the card running for the two claims that follow, so the second
  // can be refused only because of the daily mark.
  setRole("monthVipTime", nowSeconds() + 36 * 3600);
  Json::Value bonus = client.post("RoleBaseServlet", R"(data={"type":12})");
  ASSERT_EQ(ZoneClient::code(bonus), 0) << bonus.toStyledString();
  // The 100 gems of the drop are already in the role's balance: 200 + 100.
  EXPECT_EQ(bonus["role"]["coin"].asInt(), 300);
  EXPECT_EQ(bonus["drop"]["coin"].asInt(), 100);
  EXPECT_EQ(limitOf(bonus, 2), 1);
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":12})")), 9) << "taken today";
  setRole("monthVipTime", nowSeconds() - 1);
  // Clears the daily mark. Otherwise the claim would be refused as taken, with the same code 9,
  // and the expired card would go untested.
  setLimit(2, 0);
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":12})")), 9) << "expired";
}

TEST_F(ShopServlets, TheQQOrderTakesTheChannelsTextAndGivesATokenAndParameters) {
  // Posts by hand because this servlet takes its parameters from the query and the channel's raw
  // text as the body, without the "data=" form of the others. A reply that does not parse becomes
  // a null value.
  auto order = [&](const std::string& query, const std::string& body) {
    std::string url = client.zoneUrl("PlatCreateOrderServlet") + "?gsessionId=" + client.session + query;
    return ZoneClient::parse(HttpProbe::post(url, body).body).value_or(Json::Value());
  };
  Json::Value made = order("&plat=andqq&itemId=2&clusterId=1", R"({"openid":"x","openkey":"y"})");
  ASSERT_EQ(ZoneClient::code(made), 0) << made.toStyledString();
  EXPECT_EQ(made["data"]["token"].asString().size(), 32u);
  EXPECT_NE(made["data"]["url_params"].asString().find("item=2"), std::string::npos);
  EXPECT_NE(order("&plat=andqq&itemId=2&clusterId=1", "x")["data"]["token"], made["data"]["token"])
      << "a fresh token for each order";
  struct Case {
    // Each row spoils one part of the order that was accepted above: the platform, the item, the
    // cluster, the missing cluster and the empty body.
    const char* query;
    const char* body;
  } refused[] = {{"&plat=ios&itemId=2&clusterId=1", "x"},
                 {"&plat=andqq&itemId=99&clusterId=1", "x"},
                 {"&plat=andqq&itemId=2&clusterId=7", "x"},
                 {"&plat=andqq&itemId=2", "x"},
                 {"&plat=andqq&itemId=2&clusterId=1", ""}};
  for (const Case& c : refused) EXPECT_EQ(ZoneClient::code(order(c.query, c.body)), 1) << c.query << " " << c.body;
  // Does not go through the helper, which adds the session to every url. The order itself is a
  // good one, so code 5 can come only from the missing session.
  EXPECT_EQ(
      ZoneClient::code(
          ZoneClient::parse(
              HttpProbe::post(client.zoneUrl("PlatCreateOrderServlet") + "?plat=andqq&itemId=2&clusterId=1", "x").body)
              .value_or(Json::Value())),
      5)
      << "only with a session";
}
