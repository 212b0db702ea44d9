// The tower messages of the zone channel on the demo world.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

struct TowerChannel : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    ASSERT_FALSE(socket.init(client.session).isMember("error"));
  }
  Json::Value fight(int floor, int team, std::initializer_list<int> sites) {
    Json::Value data(Json::objectValue);
    data["floorId"] = floor;
    data["teamId"] = team;
    data["formation"] = Json::Value(Json::arrayValue);
    for (int s : sites) data["formation"].append(s);
    return socket.request("CSQ_TowerFight", ++id, data);
  }
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
  ZoneSocket socket{server};
  std::int64_t id = 1;
};

}  // namespace

TEST_F(TowerChannel, ARunHasFifteenFloorsOwnHeroesAndHeroesToBorrow) {
  Json::Value state = socket.request("CSQ_EnterTower", ++id, Json::Value())["data"];
  EXPECT_EQ(state["status"].asInt(), 1);
  EXPECT_EQ(state["errorCode"]["code"].asInt(), 0);
  EXPECT_EQ(state["towerMsg"].size(), 15u);
  EXPECT_GE(state["formation"].size(), 1u);
  ASSERT_EQ(state["friends"].size(), 2u);
  EXPECT_EQ(state["friends"][1]["friendStatus"].asInt(), 0) << "a stranger to borrow from";
  EXPECT_TRUE(state["towerMsg"][0]["team1"].isInt());
}

TEST_F(TowerChannel, AFloorFoughtWithABorrowedHeroIsPassedAndRecorded) {
  Json::Value state = socket.request("CSQ_EnterTower", ++id, Json::Value())["data"];
  const int team = state["towerMsg"][0]["team2"].asInt();  // three heroes allowed
  const int stranger = state["friends"][1]["index"].asInt();
  EXPECT_TRUE(fight(1, team, {1, 2, 3, stranger, 0, 0}).isMember("error")) << "more than the team allows";
  EXPECT_TRUE(fight(2, team, {1, 0, 0, 0, 0, 0}).isMember("error")) << "not the current floor";
  EXPECT_TRUE(fight(1, team, {1, 1, 0, 0, 0, 0}).isMember("error")) << "a hero twice";
  Json::Value won = fight(1, team, {1, stranger, 0, 0, 0, 0});
  ASSERT_FALSE(won.isMember("error")) << won.toStyledString();
  EXPECT_EQ(won["data"]["fightMsg"]["isWin"].asInt(), 3);
  EXPECT_GT(won["data"]["drop"]["gold"].asInt(), 0);
  Json::Value after = socket.request("CSQ_EnterTower", ++id, Json::Value())["data"];
  EXPECT_EQ(after["towerMsg"][0]["status"].asInt(), 1);
  EXPECT_EQ(after["towerMsg"][0]["score"].asInt(), 2);
  EXPECT_EQ(after["towerMsg"][0]["curFriend"].asInt(), stranger);
  EXPECT_LT(after["formation"][0]["curHP"].asInt(), after["formation"][0]["maxHP"].asInt());
  EXPECT_EQ(after["friends"][1]["useStatus"].asInt(), 1);
}
