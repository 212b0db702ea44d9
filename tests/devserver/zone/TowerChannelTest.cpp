// The tower messages of the zone channel on the demo world.
#include "tests/devserver/ScratchDir.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <map>

using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Login over HTTP comes first because the socket's init needs the session it returns. The tests
// share the id counter, which is raised before each request so that a reply can be matched to its
// own question.
struct TowerChannel : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    ASSERT_FALSE(socket.init(client.session).isMember("error"));
  }
  // Each entry of sites is one place on the field, in order, holding a hero's index, with 0 for an
  // empty place.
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
  // The second of the two friends is the stranger, which the later tests borrow through
  // friends[1].
  ASSERT_EQ(state["friends"].size(), 2u);
  EXPECT_EQ(state["friends"][1]["friendStatus"].asInt(), 0) << "a stranger to borrow from";
  EXPECT_TRUE(state["towerMsg"][0]["team1"].isInt());
}

TEST_F(TowerChannel, AFloorFoughtWithABorrowedHeroIsPassedAndRecorded) {
  Json::Value state = socket.request("CSQ_EnterTower", ++id, Json::Value())["data"];
  const int team = state["towerMsg"][0]["team2"].asInt();  // three heroes allowed
  const int stranger = state["friends"][1]["index"].asInt();
  // The three refused fights must leave the run untouched, since the accepted one below still
  // plays floor 1 with the same team. The first sends four heroes where three are allowed.
  EXPECT_TRUE(fight(1, team, {1, 2, 3, stranger, 0, 0}).isMember("error")) << "more than the team allows";
  EXPECT_TRUE(fight(2, team, {1, 0, 0, 0, 0, 0}).isMember("error")) << "not the current floor";
  EXPECT_TRUE(fight(1, team, {1, 1, 0, 0, 0, 0}).isMember("error")) << "a hero twice";
  Json::Value won = fight(1, team, {1, stranger, 0, 0, 0, 0});
  ASSERT_FALSE(won.isMember("error")) << won.toStyledString();
  EXPECT_EQ(won["data"]["fightMsg"]["isWin"].asInt(), 3);
  EXPECT_GT(won["data"]["drop"]["gold"].asInt(), 0);
  Json::Value after = socket.request("CSQ_EnterTower", ++id, Json::Value())["data"];
  EXPECT_EQ(after["towerMsg"][0]["status"].asInt(), 1);
  // The score follows the team chosen: team2 gives 2 here, and team3 gives 3 on each floor in the
  // prize test.
  EXPECT_EQ(after["towerMsg"][0]["score"].asInt(), 2);
  EXPECT_EQ(after["towerMsg"][0]["curFriend"].asInt(), stranger);
  // Damage stays with the hero after the battle, so the run's state shows it below full health.
  EXPECT_LT(after["formation"][0]["curHP"].asInt(), after["formation"][0]["maxHP"].asInt());
  EXPECT_EQ(after["friends"][1]["useStatus"].asInt(), 1);
}

// A reset leaves status 0, which means no run, until CSQ_InitTower is accepted and sets it to 1.
// The refused selections in between do not start one.
TEST_F(TowerChannel, AResetEndsTheRunAndTheSelectionStartsAnother) {
  ASSERT_FALSE(socket.request("CSQ_TowerReset", ++id, Json::Value(Json::objectValue)).isMember("error"));
  EXPECT_EQ(socket.request("CSQ_EnterTower", ++id, Json::Value())["data"]["status"].asInt(), 0);
  // A selection is a list of 13 places, with -1 for an empty one. The sixth place has to stay
  // empty, and a shorter list is refused.
  auto init = [&](std::initializer_list<int> places) {
    Json::Value data(Json::objectValue);
    data["type"] = 1;
    data["formation"] = Json::Value(Json::arrayValue);
    for (int p : places) data["formation"].append(p);
    return socket.request("CSQ_InitTower", ++id, data);
  };
  // Own heroes 1, 2, 3, 8, 9 and 4 are of six types; 5 is of the type of 1.
  EXPECT_TRUE(init({1, 2, 3, 8, 5, -1, -1, -1, -1, -1, -1, -1, -1}).isMember("error")) << "a type twice";
  EXPECT_TRUE(init({1, 2, 3, 8, 9, 4, -1, -1, -1, -1, -1, -1, -1}).isMember("error")) << "the sixth place used";
  EXPECT_TRUE(init({1, 2, 3, 8, 6, -1, -1, -1, -1, -1, -1, -1, -1}).isMember("error")) << "not a hero";
  EXPECT_TRUE(init({1, 2, 3, 8, 9, -1}).isMember("error")) << "six places";
  // Six heroes of different types are sent, five in the first five places and hero 4 in the
  // seventh. The run's formation counts only five, so the hero after the gap is not part of it.
  Json::Value started = init({1, 2, 3, 8, 9, -1, 4, -1, -1, -1, -1, -1, -1});
  ASSERT_FALSE(started.isMember("error")) << started.toStyledString();
  EXPECT_EQ(started["data"]["status"].asInt(), 1);
  EXPECT_EQ(started["data"]["formation"].size(), 5u);
  EXPECT_EQ(started["data"]["towerMsg"].size(), 15u);
  EXPECT_EQ(socket.request("CSQ_EnterTower", ++id, Json::Value())["data"]["status"].asInt(), 1);
}

TEST_F(TowerChannel, RevivalsAreFreeThenCostGemsAndResetsStopAtTheVipCount) {
  Json::Value floor(Json::objectValue);
  floor["floorId"] = 2;
  // One free revival a day, then 30 gems of the role's 200.
  Json::Value free = socket.request("CSQ_TowerRevival", ++id, floor);
  ASSERT_FALSE(free.isMember("error")) << free.toStyledString();
  Json::Value paid = socket.request("CSQ_TowerRevival", ++id, floor);
  ASSERT_FALSE(paid.isMember("error")) << paid.toStyledString();
  // The free revival took nothing and the second took 30, so 200 - 30 = 170 gems remain.
  EXPECT_EQ(paid["data"]["role"]["coin"].asInt(), 170);
  // Without a floorId the revival is refused.
  EXPECT_TRUE(socket.request("CSQ_TowerRevival", ++id, Json::Value(Json::objectValue)).isMember("error"));
  // VIP 3 resets twice a day.
  EXPECT_FALSE(socket.request("CSQ_TowerReset", ++id, Json::Value(Json::objectValue)).isMember("error"));
  // The second reset succeeds although no run was started after the first, and it still counts
  // towards the day's two. The third is then refused.
  EXPECT_FALSE(socket.request("CSQ_TowerReset", ++id, Json::Value(Json::objectValue)).isMember("error"));
  EXPECT_TRUE(socket.request("CSQ_TowerReset", ++id, Json::Value(Json::objectValue)).isMember("error"));
}

// The prize is asked for before any floor is passed, after the last one and once more after it was
// taken; only the middle request succeeds.
TEST_F(TowerChannel, ThePrizeWaitsForTheLastFloorAndIsTakenOnce) {
  EXPECT_TRUE(socket.request("CSQ_TowerGetPrize", ++id, Json::Value(Json::objectValue)).isMember("error"));
  Json::Value state = socket.request("CSQ_EnterTower", ++id, Json::Value())["data"];
  // Floor ids start at 1 while towerMsg starts at 0, hence k + 1. The state is read once before
  // the loop, so the team ids of all floors must stay valid while the run advances. Hero 1 fights
  // every floor alone, and 15 floors at 3 stars make the 45 for the golden box.
  for (int k = 0; k < 15; ++k) {
    const int team = state["towerMsg"][k]["team3"].asInt();
    Json::Value won = fight(k + 1, team, {1, 0, 0, 0, 0, 0});
    ASSERT_FALSE(won.isMember("error")) << k << won.toStyledString();
  }
  Json::Value prize = socket.request("CSQ_TowerGetPrize", ++id, Json::Value(Json::objectValue));
  ASSERT_FALSE(prize.isMember("error")) << prize.toStyledString();
  // On the last floor, status 2 marks the prize as taken, where 1 means only passed.
  EXPECT_EQ(prize["data"]["towerMsg"][14]["status"].asInt(), 2);
  EXPECT_EQ(prize["data"]["drop"]["gold"].asInt(), 3000) << "45 stars open the golden box";
  EXPECT_TRUE(socket.request("CSQ_TowerGetPrize", ++id, Json::Value(Json::objectValue)).isMember("error"));
}

TEST_F(TowerChannel, PlacesOutOfRangeAreRefusedWithACode) {
  ASSERT_FALSE(socket.request("CSQ_TowerReset", ++id, Json::Value(Json::objectValue)).isMember("error"));
  // These numbers are no usable hero index: the first three do not fit a signed 64-bit integer,
  // whose largest value is about 9.22e18, and 2.5 has a fraction. Each must come back as an
  // ordinary refusal with code 1, not as a failed conversion.
  for (const Json::Value& place :
       {Json::Value(Json::UInt64(~0ull)), Json::Value(1e19), Json::Value(-1e19), Json::Value(2.5)}) {
    Json::Value data(Json::objectValue);
    data["type"] = 1;
    data["formation"] = Json::Value(Json::arrayValue);
    data["formation"].append(place);
    // Twelve more places bring the list to the required 13 and keep the sixth empty, so neither
    // its length nor the gap is at fault.
    for (int p : {2, 3, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1}) data["formation"].append(p);
    Json::Value refused = socket.request("CSQ_InitTower", ++id, data);
    EXPECT_EQ(refused["error"]["code"].asInt(), 1) << place.toStyledString() << refused.toStyledString();
  }
}

TEST_F(TowerChannel, AFloorsBattleShowsTheHeroesPlacedForIt) {
  Json::Value state = socket.request("CSQ_EnterTower", ++id, Json::Value())["data"];
  const int team = state["towerMsg"][0]["team2"].asInt();
  const int stranger = state["friends"][1]["index"].asInt();
  const int second = state["formation"][1]["index"].asInt();
  // The run's second hero is the role's card of that skin's type.
  const int secondType = (state["formation"][1]["skinId"].asInt() - 300001) / 100;
  // The first site is left empty on purpose. If the server closed the gap, the heroes would show
  // up on sites 1 and 2 instead of 2 and 3.
  Json::Value won = fight(1, team, {0, second, stranger, 0, 0, 0});
  ASSERT_FALSE(won.isMember("error")) << won.toStyledString();
  std::map<int, int> near;  // site -> hero id
  // Only units with dir 0 are kept, which are the heroes placed by the player; the enemy's units
  // would otherwise overwrite them on the same sites.
  for (const Json::Value& unit : won["data"]["fightMsg"]["fightRole"])
    if (unit["dir"].asInt() == 0) near[unit["pos"].asInt()] = unit["id"].asInt();
  ASSERT_EQ(near.size(), 2u) << won["data"]["fightMsg"]["fightRole"].toStyledString();
  EXPECT_EQ(near[2] / 100, secondType) << "the own hero on the site it was placed on";
  EXPECT_EQ(near[3], state["friends"][1]["cardId"].asInt()) << "the borrowed hero";
}

// Three servers run one after another on the same state directory. The inner scopes matter: each
// server is destroyed before the next one opens the directory, so whatever the next one knows was
// read back from there.
TEST(TowerState, TheRunTheResetAndThePrizeOutliveARestart) {
  devserver_test::ScratchDir state;
  devserver::ServerOptions options = devserver_test::demoWorldOptions();
  options.stateDir = state.path();
  auto enter = [](ZoneSocket& socket) { return socket.request("CSQ_EnterTower", 7, Json::Value())["data"]; };
  {
    LoopbackServer server(options);
    ZoneClient client(server);
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    ZoneSocket socket(server);
    ASSERT_FALSE(socket.init(client.session).isMember("error"));
    ASSERT_EQ(enter(socket)["status"].asInt(), 1);
    std::int64_t role = client.role;
    // Marks every floor as passed with 3 stars directly in the world, which saves fighting 15
    // battles just to reach the prize.
    server->run([&](devserver::World& w) {
      for (Json::Value& floor : w.player(role)->tower["state"]["towerMsg"]) {
        floor["status"] = 1;
        floor["score"] = 3;
      }
    });
    Json::Value prize = socket.request("CSQ_TowerGetPrize", 8, Json::Value());
    ASSERT_FALSE(prize.isMember("error")) << prize.toStyledString();
  }
  {
    LoopbackServer server(options);
    ZoneClient client(server);
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    ZoneSocket socket(server);
    ASSERT_FALSE(socket.init(client.session).isMember("error"));
    EXPECT_EQ(enter(socket)["towerMsg"][14]["status"].asInt(), 2) << "the prize stays taken";
    // The refusal has to come from the restored state, since this server never handed out the
    // prize itself.
    EXPECT_EQ(socket.request("CSQ_TowerGetPrize", 8, Json::Value())["error"]["code"].asInt(), 6);
    ASSERT_FALSE(socket.request("CSQ_TowerReset", 9, Json::Value(Json::objectValue)).isMember("error"));
  }
  LoopbackServer server(options);
  ZoneClient client(server);
  ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
  ZoneSocket socket(server);
  ASSERT_FALSE(socket.init(client.session).isMember("error"));
  EXPECT_EQ(enter(socket)["status"].asInt(), 0) << "the reset stays done";
}
