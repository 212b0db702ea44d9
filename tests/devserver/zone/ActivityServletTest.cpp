// The time-limited activities on the demo world's veteran: the competitions' rankings and prizes, the red
// envelope, the refund slots and the gems counted in the refund's spending window.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include "devserver/src/rules/ActivityWindows.h"

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// 2026-01-07 20:10 UTC: activities 1 and 3 run, activity 2 gives its prizes, the refund counts spending.
constexpr std::int64_t kInside = 1767816600000LL;
// 2030-01-15 12:00 UTC: the refund's return window.
constexpr std::int64_t kReturning = 1894708800000LL;
// 2031-06-01: every window has closed.
constexpr std::int64_t kAfter = 1938124800000LL;

// The tests share one server whose time is a number they set themselves. Members are built in the
// order declared, so the clock exists before the server's options take it, and the server before
// the client that logs in to it. The world starts fresh for each test at kInside, and a test moves
// on with at().
struct ActivityServlet : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    // Sent before a test takes its first reading, so that the day's reset cannot fall between a
    // reading of coins or spending and the check against it.
    ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":1})")), 0);
  }
  static devserver::ServerOptions options(std::shared_ptr<std::atomic<std::int64_t>> clock) {
    devserver::ServerOptions o = devserver_test::demoWorldOptions();
    // The lambda keeps its own reference to the atomic, so a value stored by at() is what the
    // running server reads next, with no restart.
    o.nowMs = [clock] { return clock->load(); };
    return o;
  }
  // Moves the clock and logs in again (a long jump ends the session).
  void at(std::int64_t ms) {
    // Stored before the login, so that the new session begins at the new time and is not ended by
    // the jump.
    clock->store(ms);
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    // The new day's reset comes with the first request.
    ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":1})")), 0);
  }
  // Returns a copy of the role taken inside run(), so a value read earlier does not change when a
  // later request alters the role.
  Json::Value role() {
    std::int64_t id = client.role;
    return server->run([id](World& w) { return w.player(id)->role; });
  }
  // Gives the veteran's place counted from one, or 0 when the ranking does not list the role.
  // Callers that index with position - 1 must have asserted a place above 0 first.
  int position(const Json::Value& reply) const {
    for (Json::ArrayIndex i = 0; i < reply["rank_info"].size(); ++i)
      if (reply["rank_info"][i]["role_id"].asInt64() == client.role) return int(i) + 1;
    return 0;
  }
  std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>>(kInside);
  LoopbackServer server{options(clock)};
  ZoneClient client{server};
};

}  // namespace

TEST(ActivityWindows, TimesReadAtTheServersOffsetAndOthersAreRefused) {
  using devserver::rules::ActivityWindows;
  // Midnight UTC on that day is 1398902400 seconds. The second argument is an offset in
  // milliseconds: eight o'clock at 28800000 ms ahead is the same instant, so the line below
  // expects the same number.
  EXPECT_EQ(ActivityWindows::secondsOf(Json::Value("2014-05-01-00:00:00"), 0), 1398902400);
  EXPECT_EQ(ActivityWindows::secondsOf(Json::Value("2014-05-01-08:00:00"), 8 * 3600 * 1000), 1398902400);
  // A date without a time, one extra character at the end, a number and a null each give an empty
  // result, not a time read halfway.
  for (const Json::Value& bad :
       {Json::Value("2014-05-01"), Json::Value("2014-05-01-00:00:00x"), Json::Value(5), Json::Value()})
    EXPECT_FALSE(ActivityWindows::secondsOf(bad, 0)) << bad.toStyledString();
}

TEST_F(ActivityServlet, TheRankingsListTheVeteranByLevelAndByArenaRank) {
  Json::Value level = client.post("ActivityServlet", R"(data={"type":1})");
  ASSERT_EQ(ZoneClient::code(level), 0) << level.toStyledString();
  ASSERT_GT(position(level), 0);
  const Json::Value& own = level["rank_info"][position(level) - 1];
  EXPECT_EQ(own["role_name"].asString(), "Veteran");
  // The prize is not taken yet; the same field reads 1 once the prize test has claimed it.
  EXPECT_EQ(own["status"].asInt(), 0);
  // Neighbours are compared pairwise, which proves the whole order. Equal levels may follow each
  // other, so only a rise down the list fails.
  for (Json::ArrayIndex i = 1; i < level["rank_info"].size(); ++i)
    EXPECT_GE(level["rank_info"][i - 1]["level"].asInt(), level["rank_info"][i]["level"].asInt());

  Json::Value arena = client.post("ActivityServlet", R"(data={"type":2})");
  ASSERT_EQ(ZoneClient::code(arena), 0);
  ASSERT_GT(position(arena), 0);
  EXPECT_EQ(arena["rank_info"][position(arena) - 1]["arena_rank"].asInt(), 4);
  // Here the order runs upward, because a smaller arena rank is the better one.
  for (Json::ArrayIndex i = 1; i < arena["rank_info"].size(); ++i)
    EXPECT_LE(arena["rank_info"][i - 1]["arena_rank"].asInt(), arena["rank_info"][i]["arena_rank"].asInt());
}

TEST_F(ActivityServlet, APrizeIsGivenOnceInsideTheRewardWindow) {
  // Read before both claims, so the later gain also shows that the refused arena claim had not
  // replaced the level prize.
  const int coin = role()["coin"].asInt();
  Json::Value arena = client.post("ActivityServlet", R"(data={"type":4})");
  EXPECT_NE(ZoneClient::code(arena), 0) << "the arena competition still runs";

  Json::Value prize = client.post("ActivityServlet", R"(data={"type":3})");
  ASSERT_EQ(ZoneClient::code(prize), 0) << prize.toStyledString();
  EXPECT_TRUE(prize["drop"].isObject());
  EXPECT_GT(role()["coin"].asInt(), coin);
  // The ranking is asked for again, since the claim changes the status of the veteran's own entry
  // from 0 to 1.
  Json::Value level = client.post("ActivityServlet", R"(data={"type":1})");
  EXPECT_EQ(level["rank_info"][position(level) - 1]["status"].asInt(), 1);
  Json::Value again = client.post("ActivityServlet", R"(data={"type":3})");
  EXPECT_NE(ZoneClient::code(again), 0);
  // A refusal has to carry a text for the player, not only a code.
  EXPECT_FALSE(again["errorCode"]["desc"].asString().empty());
}

TEST_F(ActivityServlet, TheEnvelopeOpensOnceWhileItsWindowsLast) {
  const int coin = role()["coin"].asInt();
  Json::Value opened = client.post("RoleBaseServlet", R"(data={"type":7})");
  ASSERT_EQ(ZoneClient::code(opened), 0) << opened.toStyledString();
  EXPECT_EQ(opened["role"]["coin"].asInt(), coin + 88);
  // Index 7 holds the envelope's own flag, set by the opening; the second request below is refused
  // because of it.
  EXPECT_EQ(opened["role"]["operatingReward"][7].asInt(), 1);
  EXPECT_NE(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":7})")), 0);

  // The flag is cleared by hand, so that the refusal after the jump can come only from the closed
  // windows and not from the earlier opening.
  server->run([id = client.role](World& w) { w.player(id)->role["operatingReward"][7] = 0; });
  at(kAfter);
  Json::Value late = client.post("RoleBaseServlet", R"(data={"type":7})");
  EXPECT_NE(ZoneClient::code(late), 0);
  EXPECT_FALSE(late.isMember("role"));
}

TEST_F(ActivityServlet, GemsSpentInsideTheSpendingWindowCountForTheRefund) {
  const int spent = role()["totalCostCoin"].asInt();
  Json::Value refill = client.post("RoleBaseServlet", R"(data={"type":3})");
  ASSERT_EQ(ZoneClient::code(refill), 0) << refill.toStyledString();
  // A refill costs 20 gems here, and inside the window those 20 are added to the spending total.
  EXPECT_EQ(refill["role"]["totalCostCoin"].asInt(), spent + 20);

  at(kReturning);
  // Clears the refill count so that earlier refills have no say in this one. The purchase must
  // succeed, or an unchanged total would prove nothing about the window.
  server->run([id = client.role](World& w) { w.player(id)->role["energyIncCount"] = 0; });
  ASSERT_EQ(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":3})")), 0);
  EXPECT_EQ(role()["totalCostCoin"].asInt(), spent + 20) << "outside the window";
}

TEST_F(ActivityServlet, RefundSlotsAreGivenInTheReturnWindowOnlyByNumberOneToSeven) {
  EXPECT_NE(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":6,"id":2})")), 0)
      << "still the spending window";
  at(kReturning);
  // The numbers just outside 1 to 7 are tried along with a negative one. The quoted "2" and the
  // missing id show that the id must be a JSON number and is not converted.
  for (const char* body : {R"(data={"type":6,"id":0})", R"(data={"type":6,"id":8})", R"(data={"type":6,"id":-1})",
                           R"(data={"type":6,"id":"2"})", R"(data={"type":6})"}) {
    Json::Value refused = client.post("RoleBaseServlet", body);
    EXPECT_NE(ZoneClient::code(refused), 0) << body;
    EXPECT_FALSE(refused.isMember("role")) << body;
  }
  const int coin = role()["coin"].asInt();
  Json::Value slot = client.post("RoleBaseServlet", R"(data={"type":6,"id":2})");
  ASSERT_EQ(ZoneClient::code(slot), 0) << slot.toStyledString();
  EXPECT_EQ(slot["role"]["coin"].asInt(), coin + 20);
  // Slot ids count from one and the flags from zero: id 2 sets index 1, so ids 1 to 7 fit indices
  // 0 to 6 and leave index 7 to the envelope.
  EXPECT_EQ(slot["role"]["operatingReward"][1].asInt(), 1);
  EXPECT_NE(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":6,"id":2})")), 0);
  EXPECT_NE(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":6,"id":1})")), 0) << "taken in the demo";

  // Slot 4 has not been asked for before, so with the spending total at zero the refusal is about
  // the spending and not about a slot already taken.
  server->run([id = client.role](World& w) { w.player(id)->role["totalCostCoin"] = 0; });
  EXPECT_NE(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":6,"id":4})")), 0) << "nothing spent";
}
