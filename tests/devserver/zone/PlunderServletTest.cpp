// The plunder of "RecipeDebrisServlet" types 1 to 4 on the demo world's veteran role: recipe 200005 full,
// 200007 missing pieces 2 and 4, 200004 missing piece 3.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Logs the veteran in for each test, posts plunder requests to a server in the same process and
// checks the JSON that comes back. Points can be set directly in the server's world through
// setRole, because the outcomes depend on how many are left. The tests with several fights are
// sequences: each request acts on the role the one before it left behind. The client is built from
// the server, so the server must stay declared first.
struct PlunderServlet : ::testing::Test {
  void SetUp() override { ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0); }
  void setRole(const char* key, Json::Int64 value) {
    std::int64_t role = client.role;
    server->run([&](World& w) { w.player(role)->role[key] = value; });
  }
  Json::Value post(const std::string& data) { return client.post("RecipeDebrisServlet", "data=" + data); }
  // Both ids go out as JSON numbers; the owner is the filler to fight, 1 to 3 in these tests.
  Json::Value rob(int recipe, int owner) {
    return post(R"({"type":2,"recipeDebrisId":)" + std::to_string(recipe) + R"(,"roleId":)" + std::to_string(owner) +
                "}");
  }
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

TEST_F(PlunderServlet, OwnersAreListedOnlyForMissingPieces) {
  Json::Value list = post(R"({"type":1,"recipeDebrisId":200007})");
  ASSERT_EQ(ZoneClient::code(list), 0) << list.toStyledString();
  ASSERT_EQ(list["owner"].size(), 3u);
  EXPECT_EQ(list["owner"][0]["roleName"].asString(), "Tavern_Rat");
  EXPECT_TRUE(list["owner"][0]["cards"].isObject());
  // A full recipe is still answered without an error, with an empty owner list, while the unknown
  // recipe 1 is refused.
  EXPECT_EQ(post(R"({"type":1,"recipeDebrisId":200005})")["owner"].size(), 0u) << "nothing is missing";
  EXPECT_EQ(ZoneClient::code(post(R"({"type":1,"recipeDebrisId":1})")), 1);
}

TEST_F(PlunderServlet, AWinBringsAPieceAFillerWithoutOneFailsAndAStrongerOneWins) {
  Json::Value won = rob(200007, 1);
  ASSERT_EQ(ZoneClient::code(won), 0) << won.toStyledString();
  EXPECT_EQ(won["fightMsg"]["isWin"].asInt(), 1);
  EXPECT_EQ(won["drop"]["drop"][0]["id"].asInt(), 300702);
  EXPECT_EQ(won["recipeDebris"][0]["itemId"].asInt(), 300702);
  EXPECT_EQ(won["role"]["pkPoint"].asInt(), 1);

  Json::Value failed = rob(200007, 2);
  EXPECT_EQ(failed["fightMsg"]["isWin"].asInt(), 1);
  EXPECT_EQ(failed["drop"]["drop"].size(), 0u) << "a won battle without a piece";

  // Exactly one point is left for the lost fight. The defeat spends it, so the next try is refused
  // with code 18 even against filler 1, who was beaten before.
  setRole("pkPoint", 1);
  Json::Value lost = rob(200007, 3);
  EXPECT_EQ(lost["fightMsg"]["isWin"].asInt(), 0);
  Json::Value none = rob(200007, 1);
  EXPECT_EQ(ZoneClient::code(none), 18);
  EXPECT_EQ(none["role"]["pkPoint"].asInt(), 0) << "a refusal carries the state";
}

TEST_F(PlunderServlet, AFullRecipeCombinesIntoItsEquipment) {
  // Pieces 2 and 4 are missing here, so combining is refused before the full recipe is tried.
  EXPECT_EQ(ZoneClient::code(post(R"({"type":3,"recipeDebrisId":200007})")), 8);
  Json::Value done = post(R"({"type":3,"recipeDebrisId":200005})");
  ASSERT_EQ(ZoneClient::code(done), 0) << done.toStyledString();
  EXPECT_EQ(done["recipeDebris"].size(), 2u);
  for (const Json::Value& piece : done["recipeDebris"]) EXPECT_EQ(piece["modifyType"].asInt(), 2) << "spent";
  ASSERT_EQ(done["equip"].size(), 1u);
  EXPECT_EQ(done["equip"][0]["equipId"].asInt(), 400005);
  bool booked = false;
  for (const Json::Value& id : done["equipbooks"]) booked = booked || id.asInt() == 400005;
  EXPECT_TRUE(booked);
}

TEST_F(PlunderServlet, ARandomPlunderPicksAFillerByThePointsLeft) {
  // Three points lead to the filler that loses. That fight takes one, so the second request picks
  // with 2 left and meets the stronger one.
  setRole("pkPoint", 3);
  Json::Value won = post(R"({"type":4})");
  ASSERT_EQ(ZoneClient::code(won), 0) << won.toStyledString();
  EXPECT_EQ(won["targetRole"]["roleName"].asString(), "Tavern_Rat");
  EXPECT_EQ(won["drop"]["drop"][0]["id"].asInt(), 300403) << "the first begun recipe's missing piece";
  Json::Value lost = post(R"({"type":4})");
  EXPECT_EQ(lost["targetRole"]["roleName"].asString(), "Brigand");
  EXPECT_EQ(lost["fightMsg"]["isWin"].asInt(), 0);
}
