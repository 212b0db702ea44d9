// The arena ladder of "CompeteServlet" types 1, 2 and 6 on the demo world's veteran role (rank 4).
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Keeps the order of the reply, so a comparison with a plain vector checks both which ranks are
// offered and how they are sorted.
std::vector<int> ranksOf(const Json::Value& list) {
  std::vector<int> ranks;
  for (const Json::Value& r : list) ranks.push_back(r["arenaRank"].asInt());
  return ranks;
}

// A challenge is accepted only against a list asked for before it, so the tests call list() before
// each challenge() that should reach the fight. setRole() writes straight into the role, past the
// server's rules, to bring about ranks, strengths and cooldowns at once.
struct ArenaServlet : ::testing::Test {
  void SetUp() override { ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0); }
  void setRole(const char* key, Json::Int64 value) {
    std::int64_t role = client.role;
    server->run([&](World& w) { w.player(role)->role[key] = value; });
  }
  Json::Value list() { return client.post("CompeteServlet", R"(data={"type":1})"); }
  Json::Value challenge(Json::Int64 id) {
    // The raw string stops before the id and the last piece closes the object: id 2 sends
    // {"type":2,"id":2}.
    return client.post("CompeteServlet", R"(data={"type":2,"id":)" + std::to_string(id) + "}");
  }
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

TEST_F(ArenaServlet, TheListOffersTheLeadersAndTheRanksAroundTheRole) {
  Json::Value reply = list();
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  // The role holds rank 4, so the three leaders are also the ranks directly above it, and only 5
  // and 6 are left for the second list.
  EXPECT_EQ(ranksOf(reply["upRole"]), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ranksOf(reply["ranks"]), (std::vector<int>{5, 6})) << "nothing above rank 4 past the leaders";
  EXPECT_EQ(reply["upRole"][0]["status"].asInt(), 1);
  EXPECT_FALSE(reply["ranks"][0].isMember("status")) << "ranks below the role are not challenged";
  EXPECT_TRUE(reply["upRole"][0]["cards"].isObject());

  // Rank 0 stands for a role without a place, which is offered the last five of the 200 ranks.
  setRole("arenaRank", 0);
  EXPECT_EQ(ranksOf(list()["ranks"]), (std::vector<int>{196, 197, 198, 199, 200})) << "the bottom when unranked";
}

TEST_F(ArenaServlet, AWonChallengeTakesTheHigherRankAndAMovedRankIsRefused) {
  // So strong a value makes the win certain; the lost challenge below uses 0 for the opposite.
  setRole("fightValue", 100000);
  ASSERT_EQ(ZoneClient::code(list()), 0);
  Json::Value won = challenge(2);
  ASSERT_EQ(ZoneClient::code(won), 0) << won.toStyledString();
  EXPECT_EQ(won["fightMsg"]["isWin"].asInt(), 1);
  EXPECT_EQ(won["role"]["arenaRank"].asInt(), 2);
  EXPECT_EQ(won["role"]["arenaCount"].asInt(), 1) << "the day began with none";
  EXPECT_GT(won["role"]["arenaFightTime"].asInt(), 0) << "seconds from now";
  EXPECT_EQ(won["drop"]["gold"].asInt(), 300);

  // Without this the next challenge would be refused for the cooldown with 20, and the used-up
  // offer would not be what is tested.
  setRole("arenaFightTime", 0);
  EXPECT_EQ(ZoneClient::code(challenge(1)), 1) << "the offer ends with a challenge";
  ASSERT_EQ(ZoneClient::code(list()), 0);
  // The list was made while the role held rank 2. Now the role itself is at the rank it
  // challenges, so the offer no longer fits the ladder and gets a code of its own.
  setRole("arenaRank", 1);  // as if another fight moved the ladder
  EXPECT_EQ(ZoneClient::code(challenge(1)), 479);
}

TEST_F(ArenaServlet, ALostChallengeKeepsTheRankAndTheLimitsHold) {
  setRole("fightValue", 0);
  ASSERT_EQ(ZoneClient::code(list()), 0);
  Json::Value lost = challenge(3);
  ASSERT_EQ(ZoneClient::code(lost), 0);
  EXPECT_EQ(lost["fightMsg"]["isWin"].asInt(), 0);
  // The reply's role holds what changed, so a kept rank shows as a missing field.
  EXPECT_FALSE(lost["role"].isMember("arenaRank"));
  ASSERT_EQ(ZoneClient::code(list()), 0);
  EXPECT_EQ(ZoneClient::code(challenge(3)), 20) << "cooling down";
  // The cooldown is cleared before the count is raised, so that 19 comes from the day's limit and
  // not 20 from the cooldown.
  setRole("arenaFightTime", 0);
  setRole("arenaCount", 99);
  EXPECT_EQ(ZoneClient::code(challenge(3)), 19);
}

TEST_F(ArenaServlet, TheBossIsOnlyForTheTopRanks) {
  Json::Value boss = client.post("CompeteServlet", R"(data={"type":6})");
  ASSERT_EQ(ZoneClient::code(boss), 0) << boss.toStyledString();
  EXPECT_EQ(boss["fightMsg"]["roleName"].asString(), "Ladder_Warden");
  EXPECT_EQ(boss["fightMsg"]["reason"].asInt(), 100);
  // The boss fight started a cooldown too; clearing it leaves the rank as the only reason for the
  // refusal. Rank 4 was admitted and rank 6 is not.
  setRole("arenaFightTime", 0);
  setRole("arenaRank", 6);
  EXPECT_EQ(ZoneClient::code(client.post("CompeteServlet", R"(data={"type":6})")), 21);
}
