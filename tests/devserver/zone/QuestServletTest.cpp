// The daily quests of "TaskServlet" on the demo world's veteran role, whose file brings the day's progress: quest
// 3 at 2 of 5, 9 at 1 of 3, 11 finished (3 of 3) and unclaimed, 2, 5 and 13 finished and claimed, a score of 30.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <string>

using devserver::World;
using devserver_test::ManualClock;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Drives the daily quests over HTTP and the zone channel and reads each effect back from the quest
// list. A quest appears as a count and a status, where status 1 means its reward is taken; the
// day's score is a separate number at the top of the reply. The "taskScore" inside "role" is
// something else: the condition of the last score reward taken, which decides the next one. The
// server reads its time from the test's clock, so a day can pass without waiting.
struct QuestServlet : ::testing::Test {
  void SetUp() override { ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0); }

  // The lambda keeps its own copy of the clock's pointer and reads through it at each call, so a
  // later advance on the fixture's clock is seen by the running server. It is static because it
  // runs while the members are still being initialised.
  static devserver::ServerOptions options(const ManualClock& clock) {
    devserver::ServerOptions o = devserver_test::demoWorldOptions();
    auto ms = clock.ms;
    o.nowMs = [ms] { return ms->load(); };
    return o;
  }
  Json::Value list() { return client.post("TaskServlet", R"(data={"type":1})"); }
  Json::Value claim(int id) { return client.post("TaskServlet", R"(data={"type":2,"id":)" + std::to_string(id) + "}"); }
  Json::Value claimScore() { return client.post("TaskServlet", R"(data={"type":3})"); }
  // {count, status} of a quest in a reply's "task"; {-1, -1} when it is not listed.
  static std::pair<int, int> quest(const Json::Value& reply, int id) {
    for (const Json::Value& q : reply["task"])
      if (q["taskId"].asInt() == id) return {q["count"].asInt(), q["status"].asInt()};
    // The pair cannot be mistaken for an untouched quest, which is listed as {0, 0}.
    return {-1, -1};
  }
  // Asks the server again at each call, so two calls around an action measure what that action
  // did.
  int count(int id) { return quest(list(), id).first; }

  // The order of these three matters: the server's options read the clock, and the client is built
  // from the server.
  ManualClock clock;
  LoopbackServer server{options(clock)};
  ZoneClient client{server};
};

}  // namespace

TEST_F(QuestServlet, TheListCarriesEveryQuestTheDaysProgressAndScore) {
  Json::Value reply = list();
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(reply["task"].size(), 22u);
  // Quests 3 and 11 both have status 0 although only 11 has reached its target: the status tells
  // claimed from unclaimed, and the count tells finished from open.
  EXPECT_EQ(quest(reply, 3), std::make_pair(2, 0));
  EXPECT_EQ(quest(reply, 11), std::make_pair(3, 0));
  EXPECT_EQ(quest(reply, 2), std::make_pair(1, 1));
  EXPECT_EQ(quest(reply, 21), std::make_pair(0, 0));
  EXPECT_EQ(reply["taskScore"].asInt(), 30) << "the scone of quests 2, 5, 11 and 13";
}

TEST_F(QuestServlet, AFinishedQuestGivesItsRewardOnce) {
  Json::Value first = claim(11);
  ASSERT_EQ(ZoneClient::code(first), 0) << first.toStyledString();
  EXPECT_EQ(first["drop"]["gold"].asInt(), 800);
  ASSERT_EQ(first["drop"]["drop"].size(), 1u);
  EXPECT_EQ(first["drop"]["drop"][0]["id"].asInt(), 100002);
  EXPECT_EQ(quest(first, 11), std::make_pair(3, 1)) << "the reply lists the quests";
  // The score is still 30 because quest 11 already counted when it was finished; claiming adds no
  // points.
  EXPECT_EQ(first["taskScore"].asInt(), 30);
  EXPECT_TRUE(first["role"].isMember("gold"));

  struct Case {
    std::string body;
    int code;
  } cases[] = {
      {R"(data={"type":2,"id":11})", 9},    // claimed
      {R"(data={"type":2,"id":3})", 9},     // 2 of 5
      {R"(data={"type":2,"id":99})", 1},    // no such quest
      {R"(data={"type":2,"id":"11"})", 1},  // not a number
      {R"(data={"type":2})", 1},
  };
  // Code 9 answers a known quest that cannot be claimed now, code 1 a request that names no valid
  // quest. The first row relies on the claim of quest 11 above.
  for (const Case& c : cases) {
    Json::Value refused = client.post("TaskServlet", c.body);
    EXPECT_EQ(ZoneClient::code(refused), c.code) << c.body;
    EXPECT_FALSE(refused.isMember("drop")) << c.body;
  }
}

TEST_F(QuestServlet, TheScoreRewardFollowsTheMarkOfTheLastTaken) {
  Json::Value first = claimScore();
  ASSERT_EQ(ZoneClient::code(first), 0) << first.toStyledString();
  EXPECT_EQ(first["drop"]["gold"].asInt(), 5000) << "the row of condition 30";
  EXPECT_EQ(first["role"]["taskScore"].asInt(), 30) << "the mark moves to its condition";
  EXPECT_EQ(first["taskScore"].asInt(), 30) << "the day's score stays";
  Json::Value short_ = claimScore();
  EXPECT_EQ(ZoneClient::code(short_), 9) << "30 is below the next condition, 60";

  // Refills and a star chest finish quests 21, 22 and 6: 30 + 10 + 10 + 5.
  ASSERT_EQ(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":3})")), 0);
  ASSERT_EQ(ZoneClient::code(client.post("RoleBaseServlet", R"(data={"type":4})")), 0);
  ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":6,"regionId":1})")), 0);
  // The score has grown by 25, but the mark still stands at 30, so the next row to reach is the
  // one of condition 60.
  EXPECT_EQ(list()["taskScore"].asInt(), 55);
  EXPECT_EQ(ZoneClient::code(claimScore()), 9) << "55 is still below 60";
}

TEST_F(QuestServlet, TheLastScoreRewardLeavesNothingAboveTheDaysMaximum) {
  // The first request of a day clears the progress. Without this call the counts written below
  // would be wiped by the claim itself.
  ASSERT_EQ(ZoneClient::code(list()), 0);  // the day's reset is behind
  std::int64_t role = client.role;
  server->run([&](World& w) {
    devserver::PlayerState& p = *w.player(role);
    for (int id = 1; id <= 22; ++id) p.questCounts[id] = 10;  // every quest at its target: 170 points
    // The mark of 60 makes the row of condition 100 the next one, and 170 points are more than
    // enough for it. What stops the second claim is therefore the end of the rows, not a short
    // score.
    p.role["taskScore"] = 60;
  });
  Json::Value last = claimScore();
  ASSERT_EQ(ZoneClient::code(last), 0);
  EXPECT_EQ(last["drop"]["coin"].asInt(), 50);
  EXPECT_EQ(last["role"]["taskScore"].asInt(), 100);
  Json::Value none = claimScore();
  EXPECT_EQ(ZoneClient::code(none), 9) << "no row above 100 within the maximum of 100";
  EXPECT_FALSE(none["errorCode"]["desc"].asString().empty());
}

TEST_F(QuestServlet, EachRoadRaisesItsQuestOnSuccessUpToTheTarget) {
  // A refused chest (region 21 has none) counts nothing; a claimed one counts once, and a second stays at 1.
  EXPECT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":6,"regionId":21})")), 1);
  // Read between the refused and the granted chest, so that a count raised by the refusal would
  // show here and not hide behind the target of 1.
  EXPECT_EQ(count(6), 0);
  ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":6,"regionId":1})")), 0);
  // The second request also succeeds, so it is the target that holds the count at 1, not a
  // refusal.
  ASSERT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":6,"regionId":1})")), 0);
  EXPECT_EQ(count(6), 1) << "its target is 1";

  struct Road {
    const char* servlet;
    const char* body;
    int quest;
  } roads[] = {
      {"RoleBaseServlet", R"(data={"type":3})", 21},
      {"RoleBaseServlet", R"(data={"type":4})", 22},
      {"CompeteServlet", R"(data={"type":6})", 9},
      {"UseItemServlet", R"(data={"id":100001,"num":1})", 16},
  };
  for (const Road& r : roads) {
    // Taken anew for each road because the seed has already moved some quests: quest 9 starts at 1
    // and must reach 2, while quest 21 goes from 0 to 1.
    int before = count(r.quest);
    Json::Value reply = client.post(r.servlet, r.body);
    ASSERT_EQ(ZoneClient::code(reply), 0) << r.servlet << " " << reply.toStyledString();
    EXPECT_EQ(count(r.quest), before + 1) << r.servlet << " " << r.body;
  }
}

TEST_F(QuestServlet, TheEnterGameAndAFollowCountOverTheChannel) {
  ZoneSocket socket(server);
  // The channel is opened with the session of the HTTP login, which ties its messages to the
  // veteran whose list is read below.
  ASSERT_FALSE(socket.init(client.session).isMember("error"));
  socket.request("CSQ_EnterGame", 2);
  EXPECT_EQ(count(1), 1);
  // The second login only supplies a role to follow; it needs no channel of its own.
  ZoneClient other(server);
  ASSERT_EQ(ZoneClient::code(other.login("demo", "demo-token")), 0);
  Json::Value follow(Json::objectValue);
  follow["player_id"] = Json::Int64(other.role);
  Json::Value reply = socket.request("CSQ_SocialFollow", 3, follow);
  EXPECT_FALSE(reply.isMember("error")) << reply.toStyledString();
  EXPECT_EQ(count(10), 1);
}

TEST_F(QuestServlet, ANewDayClearsTheProgressTheSeedBrought) {
  // Shows that the seed's progress was there first, so the zeros after the day has passed prove a
  // reset.
  ASSERT_EQ(count(3), 2);
  clock.advance(ManualClock::kDay);
  ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);  // the old session has run out
  Json::Value reply = list();
  EXPECT_EQ(quest(reply, 3), std::make_pair(0, 0));
  EXPECT_EQ(quest(reply, 2), std::make_pair(0, 0));
  EXPECT_EQ(reply["taskScore"].asInt(), 0);
}
