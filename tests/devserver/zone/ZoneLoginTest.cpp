/*
 * Logs accounts in to a zone over a loopback server and follows the session they get until it is
 * replaced, expires or is refused. Each test starts its own server, so accounts, roles and
 * switches made in one do not reach another. A login comes first, because it leaves the session
 * and role in the client that later get and post calls send. Changes to the World go through
 * server->run and are made before the request that should see them. Two codes count as success: 0
 * when the account already has a role in the zone, 16 when the login has just made one.
 */
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using devserver::LogQuery;
using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Checks the form only: 32 characters, digits and lower-case a to f. The type is tested first, so
// a missing member, which reads as null, gives false before its text is looked at.
bool isSessionId(const Json::Value& v) {
  return v.isString() && v.asString().size() == 32 &&
         v.asString().find_first_not_of("0123456789abcdef") == std::string::npos;
}

struct LoginCase {
  const char* name;
  const char* form;
  int code;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoginCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

// The name becomes part of the test's name, so it must be unique and hold letters and digits only.
// A form needs a token and exactly one of uid and uin, else the code is 1; a complete form whose
// token is not accepted gives 11.
const LoginCase kLogins[] = {
    {"SeededRoleReturns", "uid=demo&token=demo-token", 0},
    {"SeededEmptyRoleReturns", "uid=newbie&token=newbie-token&channel=test", 0},
    {"UnknownUidMakesANewRole", "uid=fresh&token=t1", 16},
    {"WrongToken", "uid=demo&token=nope", 11},
    {"NoToken", "uid=demo", 1},
    {"NeitherUidNorUin", "token=x", 1},
    {"BothUidAndUin", "uid=demo&uin=10001&token=demo-token", 1},
    {"UinWithoutPlatformSession", "uin=10001&token=t", 11},
};

class ZoneLogin : public testing::TestWithParam<LoginCase> {};

}  // namespace

TEST_P(ZoneLogin, AnswersItsCode) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  Json::Value reply = client.login(GetParam().form);
  EXPECT_EQ(ZoneClient::code(reply), GetParam().code) << reply.toStyledString();
  bool success = GetParam().code == 0 || GetParam().code == 16;
  // Compared both ways: a success must carry a session id, and a refused login must not.
  EXPECT_EQ(reply.isMember("gsessionId"), success);
  if (!success) return;
  EXPECT_TRUE(isSessionId(reply["gsessionId"]));
  EXPECT_TRUE(isSessionId(reply["token"]));
  EXPECT_TRUE(reply["userId"].isInt64());
  EXPECT_GE(reply["userId"].asInt64(), 10001);
  EXPECT_EQ(reply["routing"].asString(), server.url("/zone/1"));
  EXPECT_FALSE(reply["channel_userid"].asString().empty());
}

// The lambda puts the row's name in place of its index, as in
// Forms/ZoneLogin.AnswersItsCode/WrongToken.
INSTANTIATE_TEST_SUITE_P(Forms, ZoneLogin, testing::ValuesIn(kLogins),
                         [](const testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST(ZoneLoginFlow, SecondLoginOfANewAccountReturnsTheSameRole) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient first(server);
  ASSERT_EQ(ZoneClient::code(first.login("fresh", "t1")), 16);
  ZoneClient second(server);
  Json::Value again = second.login("fresh", "t1");
  EXPECT_EQ(ZoneClient::code(again), 0);
  // The role belongs to the account and stays, while the session belongs to one login and is new.
  EXPECT_EQ(second.role, first.role);
  EXPECT_EQ(again["channel_userid"].asString(), "fresh");
  EXPECT_EQ(again["channel_token"].asString(), "t1");
  EXPECT_NE(second.session, first.session);
}

TEST(ZoneLoginFlow, RoleIdsDifferAcrossAccountsAndZones) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  // Zone 2 of this fixture is in maintenance. If it stayed closed, both of its logins would fail,
  // their role would remain 0, and the set would end with three ids instead of four.
  server->run([](World& w) { w.zone(2).maintenance = false; });
  std::set<std::int64_t> roles;
  for (int zone : {1, 2}) {
    for (const char* uid : {"a", "b"}) {
      ZoneClient client(server, zone);
      client.login(uid, "t");
      roles.insert(client.role);
    }
  }
  EXPECT_EQ(roles.size(), 4u);
}

TEST(ZoneLoginFlow, ZoneInMaintenanceIsCodeSix) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  EXPECT_EQ(ZoneClient::code(ZoneClient(server, 2).login("demo", "demo-token")), 6);
  // The token is checked before the maintenance state: a wrong one gives 11 even in the closed
  // zone.
  EXPECT_EQ(ZoneClient::code(ZoneClient(server, 2).login("demo", "nope")), 11);
}

TEST(ZoneLoginFlow, AccountsAreNotMadeWhenAutoCreateIsOff) {
  devserver::WorldBuilder builder;
  // The account exists but has no role yet, so its first login still gives 16. With automatic
  // accounts off, an unknown uid is answered with 11, as a wrong token is.
  builder.server("autoCreateChannelAccounts", false).channelAccount("known", "k");
  LoopbackServer server(LoopbackServer::builderOptions(builder));
  EXPECT_EQ(ZoneClient::code(ZoneClient(server).login("stranger", "s")), 11);
  EXPECT_EQ(ZoneClient::code(ZoneClient(server).login("known", "k")), 16);
}

TEST(ZoneLoginFlow, SwitchesLeaveOutReplyMembersOrRouteElsewhere) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  // The login itself still succeeds with code 0; just the named members are left out of the reply.
  server->run([](World& w) { w.switches().loginOmits = {"routing", "gsessionId"}; });
  Json::Value bare = ZoneClient(server).login("demo", "demo-token");
  EXPECT_EQ(ZoneClient::code(bare), 0);
  EXPECT_FALSE(bare.isMember("routing"));
  EXPECT_FALSE(bare.isMember("gsessionId"));
  EXPECT_TRUE(bare.isMember("token"));
  // The omissions are cleared as well, since otherwise routing would stay out of the reply and the
  // replaced address could not be seen.
  server->run([](World& w) {
    w.switches().loginOmits.clear();
    w.switches().loginRouting = "http://127.0.0.1:9/zone/1";
  });
  EXPECT_EQ(ZoneClient(server).login("demo", "demo-token")["routing"].asString(), "http://127.0.0.1:9/zone/1");
}

TEST(ZoneLoginFlow, UinLoginAsksThePlatformSessions) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ASSERT_NE(server.platform(), nullptr);
  // The fixture has a platform, but no session there for this uin and token until the check is
  // replaced below.
  EXPECT_FALSE(server.platform()->sessionEmail("10001", "t"));
  server->run([](World& w) {
    // The check turns a uin and token into an e-mail, and no value means refusal, so "dead" ends
    // in code 11. The e-mail finds the seeded Demo role, which is why "live" gives 0 and not 16.
    w.setPlatformSessionCheck([](const std::string& uin, const std::string& token) -> std::optional<std::string> {
      if (uin == "10001" && token == "live") return std::string("demo@example.com");
      return std::nullopt;
    });
  });
  ZoneClient client(server);
  EXPECT_EQ(ZoneClient::code(client.login("uin=10001&token=dead")), 11);
  Json::Value reply = client.login("uin=10001&token=live");
  EXPECT_EQ(ZoneClient::code(reply), 0) << "the e-mail's seeded role";
  // The channel id is the uin that was sent, not the e-mail behind it.
  EXPECT_EQ(reply["channel_userid"].asString(), "10001");
  Json::Value role = client.get("CheckLoginServlet");
  EXPECT_EQ(role["role"]["roleName"].asString(), "Demo");
}

TEST(ZoneSession, CheckLoginGivesTheWholeRole) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  Json::Value reply = client.get("CheckLoginServlet");
  EXPECT_EQ(ZoneClient::code(reply), 0);
  const Json::Value& role = reply["role"];
  EXPECT_EQ(role["roleName"].asString(), "Demo");
  EXPECT_EQ(role["roleId"].asInt64(), client.role);
  EXPECT_EQ(role["level"].asInt(), 5);
  // These must be JSON numbers; a number sent as text would fail isInt64.
  for (const char* key : {"gold", "coin", "energy", "pkPoint", "arenaRank", "vipLevel", "lastLogin", "limitTime"}) {
    EXPECT_TRUE(role[key].isInt64()) << key;
  }
  EXPECT_EQ(role["dailyReward"].size(), 5u);
  EXPECT_EQ(role["operatingReward"].size(), 8u);
  auto entry = server.log().last(LogQuery::forPath("/zone/1/CheckLoginServlet"));
  ASSERT_TRUE(entry);
  // The log entry is tied to the role id, so a request can be traced without the session id in its
  // target.
  EXPECT_EQ(entry->account, client.role);
  EXPECT_EQ(entry->target.find(client.session), std::string::npos) << "the session id is redacted";
}

TEST(ZoneSession, DataThatIsNotAnObjectOrHitsALimitIsCodeOneSayingWhich) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  // The text starts with one element and the loop adds 10000, which makes 10001, one above the
  // limit. The closing bracket is added in the case table.
  std::string wide = "[0";
  for (int i = 0; i < 10000; ++i) wide += ",0";
  struct Case {
    std::string data;
    std::string desc;
  };
  // The limit cases go just past their limits: 33 nested arrays against 32, and 1e400 against a
  // double's largest value of about 1.8e308. The deep and the wide data are arrays too, yet the
  // limit is what gets reported, so limits are tested before the check for an object.
  for (const Case& c : std::vector<Case>{{"nope", "data is not a JSON object"},
                                         {"[1]", "data is not a JSON object"},
                                         {std::string(33, '[') + std::string(33, ']'), "data nests deeper than 32"},
                                         {wide + "]", "data holds an array of more than 10000 elements"},
                                         {"{\"type\":1e400}", "data holds a number out of range"}}) {
    Json::Value reply = client.post("NoticeServlet", "data=" + c.data);
    EXPECT_EQ(ZoneClient::code(reply), 1) << c.desc;
    EXPECT_EQ(reply["errorCode"]["desc"].asString(), c.desc);
  }
}

TEST(ZoneSession, UnknownExpiredOrOtherZoneSessionsAreCodeFive) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  // With zone 2 open, code 5 below can come only from the session and not from maintenance.
  server->run([](World& w) { w.zone(2).maintenance = false; });
  ZoneClient client(server);
  client.login("demo", "demo-token");
  ASSERT_EQ(ZoneClient::code(client.get("CheckLoginServlet")), 0);

  ZoneClient other(server, 2);
  other.session = client.session;
  EXPECT_EQ(ZoneClient::code(other.get("CheckLoginServlet")), 5) << "another zone's session";
  ZoneClient stranger(server);
  // This id has the right form, so it is refused because no login gave it out.
  stranger.session = std::string(32, 'a');
  EXPECT_EQ(ZoneClient::code(stranger.get("CheckLoginServlet")), 5);
  stranger.session.clear();
  EXPECT_EQ(ZoneClient::code(stranger.post("NoticeServlet", "data={}")), 5);

  // Ends the session that was accepted at the start of this test, so the same request now gives 5.
  server->expireSession(client.role);
  EXPECT_EQ(ZoneClient::code(client.get("CheckLoginServlet")), 5);
}

TEST(ZoneSession, IdleSessionsExpire) {
  devserver_test::ManualClock clock;
  LoopbackServer server(clock.options());
  ZoneClient client(server);
  client.login("demo", "demo-token");
  // The idle limit lies between 29 and 31 minutes. Two waits of 29 minutes add up to 58 since the
  // login, and the session lives on because the request between them restarted the count; one wait
  // of 31 minutes ends it.
  clock.advance(29 * 60 * 1000);
  EXPECT_EQ(ZoneClient::code(client.get("CheckLoginServlet")), 0) << "use restarts the idle time";
  clock.advance(29 * 60 * 1000);
  EXPECT_EQ(ZoneClient::code(client.get("CheckLoginServlet")), 0);
  clock.advance(31 * 60 * 1000);
  EXPECT_EQ(ZoneClient::code(client.get("CheckLoginServlet")), 5);
}

TEST(ZoneSession, NewLoginReplacesTheSessionAndClosesItsSocket) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient first(server);
  first.login("demo", "demo-token");
  ZoneSocket socket(server);
  // The socket must be accepted first, or its end below would not show that the second login
  // closed it.
  ASSERT_FALSE(socket.init(first.session).isMember("error"));

  ZoneClient second(server);
  second.login("demo", "demo-token");
  EXPECT_TRUE(socket.probe.waitEnded());
  // The old session is refused by the servlets too, while the new one works: a role has one live
  // session at a time.
  EXPECT_EQ(ZoneClient::code(first.get("CheckLoginServlet")), 5);
  EXPECT_EQ(ZoneClient::code(second.get("CheckLoginServlet")), 0);
}
