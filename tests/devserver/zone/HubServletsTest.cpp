/*
 * Exercises the servlets behind a player's hub, such as notices, daily and arena rewards and quest
 * lists, and then the transport they share. Each test starts a server of its own, logs a role in
 * through ZoneClient and reads the error code and the changed parts from the JSON replies. Tests
 * that depend on the time of day build the server from a ManualClock and move it forward between
 * requests. State that no request can set is changed directly in the world through server->run.
 */
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

using devserver::PlayerState;
using devserver::World;
using devserver_test::ManualClock;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// In milliseconds, the unit that the clock's advance() takes in the tests below.
constexpr std::int64_t kHour = 3600 * 1000;

Json::Value notice(int id) {
  Json::Value n(Json::objectValue);
  n["id"] = id;
  n["type"] = 1;
  n["title"] = "t";
  n["status"] = 1;
  return n;
}

}  // namespace

TEST(NoticeServlet, PollSendsNoticesNotYetSentOnTheSession) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  // The body "data={}" asks only for what this session hasn't received yet, so the order of the
  // polls matters: each one changes what the next returns.
  Json::Value first = client.post("NoticeServlet", "data={}");
  EXPECT_EQ(ZoneClient::code(first), 0);
  ASSERT_EQ(first["roleNotices"].size(), 1u);
  EXPECT_EQ(first["roleNotices"][0]["id"].asInt(), 7);
  EXPECT_EQ(first["gameNotices"][0].asString(), "Welcome to the demo zone");

  Json::Value second = client.post("NoticeServlet", "data={}");
  // With nothing new the notices come as an empty array, whereas unchanged banners are left out of
  // the reply altogether.
  EXPECT_TRUE(second["roleNotices"].isArray());
  EXPECT_EQ(second["roleNotices"].size(), 0u);
  EXPECT_FALSE(second.isMember("gameNotices")) << "the banners did not change";

  std::int64_t role = client.role;
  // One notice and one banner are added behind the session's back, to show what the next poll
  // picks up.
  server->run([role](World& w) {
    PlayerState& p = *w.player(role);
    p.keyed["roleNotices"][8] = notice(8);
    p.whole["gameNotices"].append("Second banner");
  });
  Json::Value third = client.post("NoticeServlet", "data={}");
  ASSERT_EQ(third["roleNotices"].size(), 1u);
  EXPECT_EQ(third["roleNotices"][0]["id"].asInt(), 8);
  // Banners aren't sent one by one: a single new one brings the whole list again, while of the
  // notices only number 8 is sent.
  EXPECT_EQ(third["gameNotices"].size(), 2u);

  Json::Value mailbox = client.post("NoticeServlet", "");
  EXPECT_EQ(mailbox["roleNotices"].size(), 2u) << "an empty body lists them all";
}

TEST(NoticeServlet, ARoleWithoutNoticesGetsAnEmptyList) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  // The role must have no notices of its own; the point is that the field is still an array and
  // not null or absent.
  client.login("fresh", "t");
  Json::Value reply = client.post("NoticeServlet", "data={}");
  EXPECT_TRUE(reply["roleNotices"].isArray());
  EXPECT_EQ(reply["roleNotices"].size(), 0u);
}

TEST(HubServlets, ExploreEntryListsEveryCampaignRecordAndTheMap) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  Json::Value reply = client.post("PVEServlet", "data={\"type\":1}");
  EXPECT_EQ(ZoneClient::code(reply), 0);
  ASSERT_EQ(reply["pve"].size(), 2u);
  EXPECT_EQ(reply["pve"][0]["modifyType"].asInt(), 1);
  EXPECT_EQ(reply["role"]["mapId"].asInt(), 101);
}

TEST(HubServlets, DailyRewardIsClaimedOncePerDay) {
  ManualClock clock;
  LoopbackServer server(clock.options());
  ZoneClient client(server);
  client.login("demo", "demo-token");
  Json::Value claim = client.post("RoleBaseServlet", "data={\"type\":1,\"id\":1}");
  EXPECT_EQ(ZoneClient::code(claim), 0);
  EXPECT_EQ(claim["drop"]["gold"].asInt(), 500);
  EXPECT_EQ(claim["drop"]["coin"].asInt(), 5);
  EXPECT_EQ(claim["drop"]["drop"][0]["id"].asInt(), 100001);
  EXPECT_EQ(claim["role"]["gold"].asInt(), 5500);
  EXPECT_EQ(claim["role"]["coin"].asInt(), 55);
  // The flags stand at the reward's id minus 1, so index 0 is the claim just made. Index 3 is
  // expected to be set although nobody claimed id 4, while index 1 is still open.
  const Json::Value& flags = claim["role"]["dailyReward"];
  EXPECT_EQ(flags[0].asInt(), 1);
  EXPECT_EQ(flags[3].asInt(), 1);
  EXPECT_EQ(flags[1].asInt(), 0);
  ASSERT_EQ(claim["item"].size(), 1u);
  EXPECT_EQ(claim["item"][0]["itemNum"].asInt(), 5);

  Json::Value again = client.post("RoleBaseServlet", "data={\"type\":1,\"id\":1}");
  EXPECT_EQ(ZoneClient::code(again), 9);
  EXPECT_FALSE(again.isMember("drop"));
  // A whole day later the same claim is accepted again after a new login, so the flag holds only
  // for its own day.
  clock.advance(ManualClock::kDay);
  client.login("demo", "demo-token");
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", "data={\"type\":1,\"id\":1}")), 0);
}

TEST(HubServlets, EnergyWindowsOpenAtTheirHours) {
  ManualClock clock;  // 10:00
  LoopbackServer server(clock.options());
  ZoneClient client(server);
  client.login("demo", "demo-token");
  const char* window1 = "data={\"type\":1,\"id\":2}";
  // Code 9 stands for a window that isn't open as well as for a reward already claimed.
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", window1)), 9) << "before 12:00";
  clock.advance(2 * kHour);  // 12:00:00, the first second inside
  client.login("demo", "demo-token");
  Json::Value claim = client.post("RoleBaseServlet", window1);
  EXPECT_EQ(ZoneClient::code(claim), 0);
  EXPECT_EQ(claim["role"]["energy"].asInt(), 70);
  EXPECT_EQ(claim["role"]["dailyReward"][1].asInt(), 1);
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", window1)), 9) << "claimed";
  // From 12:00:00 this adds 11:59:59 and ends at 23:59:59, the last second of the day, where
  // window 3 must still be open.
  clock.advance(11 * kHour + 59 * 60 * 1000 + 59 * 1000);  // 23:59:59 inside window 3
  client.login("demo", "demo-token");
  Json::Value third = client.post("RoleBaseServlet", "data={\"type\":1,\"id\":5}");
  EXPECT_EQ(ZoneClient::code(third), 0);
  EXPECT_EQ(third["role"]["dailyReward"][4].asInt(), 1);
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", "data={\"type\":1,\"id\":3}")), 9) << "window 2 closed";
  // Id 4 and a missing id are no windows at all, so they get 1 and not the 9 of a closed window.
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", "data={\"type\":1,\"id\":4}")), 1);
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", "data={\"type\":1}")), 1);
}

TEST(HubServlets, ArenaRewardGoesToTheRankOfTheLastReset) {
  ManualClock clock;
  LoopbackServer server(clock.options());
  ZoneClient client(server);
  client.login("demo", "demo-token");
  Json::Value claim = client.post("CompeteServlet", "data={\"type\":4}");
  EXPECT_EQ(ZoneClient::code(claim), 0);
  EXPECT_EQ(claim["drop"]["gold"].asInt(), 1000) << "rank 8 is in the first tier";
  EXPECT_EQ(claim["drop"]["coin"].asInt(), 20);
  // The claim sets the rank to 0, and the second attempt below is refused with 9.
  EXPECT_EQ(claim["role"]["arenaRewardRank"].asInt(), 0);
  // The clock starts at 10:00, so 14 hours remain until midnight. The reply counts them in
  // seconds, 50400, unlike the clock's milliseconds.
  EXPECT_EQ(claim["role"]["arenaRewardTime"].asInt64(), 14 * 3600) << "seconds to the next server day";
  EXPECT_EQ(ZoneClient::code(client.post("CompeteServlet", "data={\"type\":4}")), 9);
}

TEST(HubServlets, QuestsAndVipTasksAreListed) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  Json::Value quests = client.post("TaskServlet", "data={\"type\":1}");
  EXPECT_EQ(ZoneClient::code(quests), 0);
  EXPECT_EQ(quests["taskScore"].asInt(), 0);
  // The size is asserted because reading past the end of a JSON array gives null, and null reads
  // as 0. On a shorter list the checks for 0 below would pass without a quest behind them.
  ASSERT_EQ(quests["task"].size(), 2u);
  EXPECT_EQ(quests["task"][1]["taskId"].asInt(), 2);
  EXPECT_EQ(quests["task"][1]["status"].asInt(), 0);
  EXPECT_EQ(quests["task"][1]["count"].asInt(), 0);
  Json::Value vip = client.post("VipServlet", "data={\"type\":1}");
  EXPECT_EQ(ZoneClient::code(vip), 0);
  ASSERT_EQ(vip["vipTask"].size(), 1u);
  EXPECT_EQ(vip["vipTask"][0]["taskId"].asInt(), 1);
  EXPECT_EQ(vip["vipTask"][0]["value"].asInt(), 1);
}

TEST(ServletTransport, FormBodiesAreDecodedAndBadDataIsCodeOne) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  EXPECT_EQ(ZoneClient::code(client.post("TaskServlet", "data=%7B%22type%22%3A1%7D")), 0) << "percent-encoded";
  // %26 is an encoded "&". A bare one would end the data field after the R, so the stored name
  // proves that the body is split first and decoded afterwards.
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", "data={\"type\":2,\"name\":\"R%26D,group1\"}")), 0);
  std::int64_t role = client.role;
  EXPECT_EQ(server->run([role](World& w) { return w.player(role)->tutorials.back(); }), "R&D,group1");
  // An array, an unfinished object and a bare number: the data has to be a JSON object.
  for (const char* bad : {"data=[1]", "data={", "data=7"}) {
    EXPECT_EQ(ZoneClient::code(client.post("TaskServlet", bad)), 1) << bad;
  }
}

TEST(ServletTransport, UnknownServletsAndTypesAreUnhandled) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  // The unknown servlet and the unknown zone are answered with HTTP status 404, so both go through
  // HttpProbe, which shows the status. The unknown type below reaches a known servlet and gets an
  // ordinary reply with code 1.
  EXPECT_EQ(
      devserver_test::HttpProbe::post(client.zoneUrl("NoSuchServlet") + "?gsessionId=" + client.session, "").status,
      404);
  EXPECT_EQ(devserver_test::HttpProbe::post(server.url("/zone/9/TaskServlet"), "data={\"type\":1}").status, 404);
  Json::Value unknownType = client.post("TaskServlet", "data={\"type\":77}");
  EXPECT_EQ(ZoneClient::code(unknownType), 1);
  // The three are NoSuchServlet, zone 9 and type 77. Taking the failures out here lets the test
  // count them as expected results.
  auto failures = server.stopAndTakeFailures();
  EXPECT_EQ(failures.size(), 3u) << "strict mode fails the test on each";
  EXPECT_EQ(server.log().unhandled().size(), 3u);
}

TEST(ServletTransport, ATestHandlerReplacesTheRuleAndItsDeltaIsMerged) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  server->onServlet("RoleBaseServlet", 3, [](devserver::ServletCall& call) {
    call.delta().addRole("energy", 5);
    call.delta().addRole("coin", -2);
    return devserver::ServletReply::ok();
  });
  // A handler for kAny catches only types without one of their own: type 99 lands here, while type
  // 3 goes to the handler above and type 1 to the built-in rule.
  server->onServlet("RoleBaseServlet", devserver::Server::kAny, [](devserver::ServletCall& call) {
    // The gold is added on purpose before the refusal, to show that the change is dropped with it.
    call.delta().addRole("gold", 1);
    devserver::ServletReply refused = devserver::ServletReply::error(3, "no gems");
    return refused;
  });
  ZoneClient client(server);
  client.login("demo", "demo-token");
  Json::Value refill = client.post("RoleBaseServlet", "data={\"type\":3}");
  EXPECT_EQ(ZoneClient::code(refill), 0);
  // The role starts with 50 coins, and the handler's delta of -2 leaves 48.
  EXPECT_EQ(refill["role"]["coin"].asInt(), 48);
  Json::Value refused = client.post("RoleBaseServlet", "data={\"type\":99}");
  EXPECT_EQ(ZoneClient::code(refused), 3);
  EXPECT_FALSE(refused["role"].isMember("gold")) << "a failure carries no delta";
  EXPECT_EQ(ZoneClient::code(client.post("RoleBaseServlet", "data={\"type\":1,\"id\":1}")), 0)
      << "the exact type keeps its rule";
}

TEST(ServletTransport, FaultsMatchTheServletAndItsType) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  // The fault needs both the servlet and the type to match. The VipServlet request has the same
  // type and neither triggers it nor uses up its single shot, so the first TaskServlet request
  // gets 5 and the second works again.
  server->fault(devserver::Match::servlet("TaskServlet").withBodyType(1).once(),
                devserver::Fault::errorCode(5, "lost"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  EXPECT_EQ(ZoneClient::code(client.post("VipServlet", "data={\"type\":1}")), 0);
  EXPECT_EQ(ZoneClient::code(client.post("TaskServlet", "data={\"type\":1}")), 5);
  EXPECT_EQ(ZoneClient::code(client.post("TaskServlet", "data={\"type\":1}")), 0);
}
