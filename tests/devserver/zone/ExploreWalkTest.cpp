// The explore walk against a small tile map: each step is checked against the map's path from where the walk
// stands, each instance pays once, a lost battle keeps the walk where it was, and a refused step costs nothing.
#include "tests/devserver/ScratchDir.h"
#include "tests/devserver/zone/ZoneClient.h"

#include "devserver/WorldBuilder.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>
#include <string>

using devserver::World;
using devserver::WorldBuilder;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Start 10 → gold 11 → box 12, a fork: right to the monster 1 and the end 90, or down to the gold 13, which
// comes round to the end too.
//   row 0:  S(Right) G(Right) B(Down/Right) M(Right) E
//   row 1:                    .(Down)                .(Up)
//   row 2:                    G2(Right)   .(Right)   .(Up)
constexpr const char* kTileMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="isometric" width="5" height="3" tilewidth="128" tileheight="64">
 <tileset firstgid="1" name="Path" tilewidth="128" tileheight="64">
  <tile id="0"><properties><property name="Direction" value="Up"/></properties></tile>
  <tile id="1"><properties><property name="Direction" value="Down"/></properties></tile>
  <tile id="3"><properties><property name="Direction" value="Right"/></properties></tile>
  <tile id="8"><properties><property name="Direction" value="Down/Right"/></properties></tile>
 </tileset>
 <layer name="Path" width="5" height="3">
  <data encoding="csv">
4,4,9,4,0,
0,0,2,0,1,
0,0,4,4,1
</data>
 </layer>
 <objectgroup name="Objects">
  <object id="1" name="Start" x="32" y="32"><properties><property name="instanceID" type="int" value="10"/></properties></object>
  <object id="2" name="Gold" x="96" y="32"><properties><property name="instanceID" type="int" value="11"/></properties></object>
  <object id="3" name="TreasureBox1" x="160" y="32"><properties><property name="instanceID" type="int" value="12"/></properties></object>
  <object id="4" name="Monster" x="224" y="32"><properties><property name="instanceID" type="int" value="1"/></properties></object>
  <object id="5" name="End" x="288" y="32"><properties><property name="instanceID" type="int" value="90"/></properties></object>
  <object id="6" name="Gold" x="160" y="160"><properties><property name="instanceID" type="int" value="13"/></properties></object>
 </objectgroup>
</map>
)";

// Uses EXPECT because a fatal ASSERT needs a void function. Bad text is recorded as a failure, and
// the caller still receives a value.
Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

// The objects of a map; the monster's battle canned (won unless `lost`), or left to the builder.
Json::Value objects(bool canned, bool lost) {
  // The keys match the instanceID values in the tile map. An object added on one side needs its
  // counterpart on the other before the walk can reach it.
  Json::Value m = parse(R"({"consume": 5, "end": 90, "boxes": {"small": {"gold": 50}}, "objects": {
      "10": {"kind": "Start"}, "11": {"kind": "Gold", "drop": {"gold": 100}}, "12": {"kind": "TreasureBox1"},
      "1": {"kind": "Monster", "drop": {"gold": 70}}, "13": {"kind": "Gold", "drop": {"gold": 30}},
      "90": {"kind": "End", "stars": 3}}})");
  // A reference into m, so the edits below land in the value that is returned.
  Json::Value& monster = m["objects"]["1"];
  // The canned message says isWin 1 even on the lost map; what marks the loss is the separate win
  // flag. Without the canned message the server has to make the battle itself.
  if (canned) monster["fightMsg"] = parse(R"({"isWin": 1, "reason": 1, "fightRole": [], "value": [[{}]]})");
  if (lost) monster["win"] = false;
  return m;
}

// Map 7: the monster is won; 8: lost; 9: its battle is built from the role (which has no heroes); 6: level 5.
WorldBuilder walkWorld() {
  // New players start at level 1 with no gold and no heroes. The gold sums in the tests rest on
  // that zero, and map 9 rests on the missing heroes.
  WorldBuilder world;
  world.newRole(parse(R"({"role": {"level": 1, "energy": 100, "gold": 0}})"));
  Json::Value maps(Json::objectValue);
  for (int id : {6, 7, 8, 9}) {
    // The rows differ only in id and level rule. Map 6 asks for level 5 and the others for 1, so a
    // new level 1 role is locked out of map 6 alone.
    Json::Value row = parse(R"({"type": 1, "regionID": 1, "pre_level": 0, "consume": 5, "dailyRule": 0})");
    row["iD"] = id;
    row["lvRule"] = id == 6 ? 5 : 1;
    maps[std::to_string(id)] = row;
  }
  world.packageJson("pve.json", maps);
  // The four maps share one path, so they differ only in level and battle. In the csv a cell is
  // firstgid plus the tile id: 9 is 1 + 8, the Down/Right fork under box 12, and 4 is 1 + 3,
  // Right.
  world.campaignMap(6, objects(true, false), kTileMap);
  world.campaignMap(7, objects(true, false), kTileMap);
  world.campaignMap(8, objects(true, true), kTileMap);
  world.campaignMap(9, objects(false, false), kTileMap);
  return world;
}

struct ExploreWalk : ::testing::Test {
  // Code 16 is expected for a name that has no player yet. After the restart the same name is
  // expected to get 0, because its player was kept.
  void SetUp() override { ASSERT_EQ(ZoneClient::code(client.login("walker", "t")), 16); }
  Json::Value step(int map, int order, int type = 2) {
    return client.post("PVEServlet", "data={\"type\":" + std::to_string(type) + ",\"mapId\":" + std::to_string(map) +
                                         ",\"orderId\":" + std::to_string(order) + "}");
  }
  Json::Value role() {
    std::int64_t id = client.role;
    return server->run([&](World& w) { return w.player(id)->role; });
  }
  // Builds the same world from code on each call, so anything that survives a restart must have
  // come from the state directory. It is static because it needs nothing from the fixture and runs
  // while members are still being initialised.
  static devserver::ServerOptions options(const std::filesystem::path& state = {}) {
    devserver::ServerOptions o = LoopbackServer::builderOptions(walkWorld());
    o.stateDir = state;
    return o;
  }
  // The order of these four members matters. Each is built from the one before, and they are
  // destroyed in reverse, so the directory outlives the server that writes to it.
  devserver_test::ScratchDir state;
  std::unique_ptr<LoopbackServer> owned = std::make_unique<LoopbackServer>(options(state.path()));
  // Bound to the first server. Once owned is reset, neither this reference nor client, step() or
  // role() may be used; the restart test makes its own client for that reason.
  LoopbackServer& server = *owned;
  ZoneClient client{server};
};

}  // namespace

TEST_F(ExploreWalk, StepsFollowThePathAndEachInstancePaysOnce) {
  struct Case {
    int order;
    int code;
    const char* why;
  };
  // From the start only the gold is next; the box pays once; the end only after the fight before it.
  const Case cases[] = {
      {90, 232, "the end is not next to the start"},
      {12, 232, "the box is two steps on"},
      {11, 0, "the gold"},
      {11, 232, "the gold again"},
      {12, 0, "the box"},
      {12, 232, "the box once more"},
      {90, 232, "the end is past the monster"},
      {1, 0, "the monster"},
      {90, 0, "the end"},
  };
  int energy = role()["energy"].asInt();
  int paid = 0;
  // The rows form one continuous walk. The same order gives different codes at different points,
  // as 12 does three times, so moving a row changes what the others should answer.
  for (const Case& c : cases) {
    Json::Value reply = step(7, c.order);
    ASSERT_EQ(ZoneClient::code(reply), c.code) << c.why << "\n" << reply.toStyledString();
    if (c.code == 0) {
      // Four rows are accepted at 5 energy each, so the walk ends 20 below the start. The refused
      // rows in between must leave the running total as it was.
      paid += 5;
    } else {
      EXPECT_TRUE(reply["role"]["orderId"].isInt()) << c.why << ": where the server has the player";
    }
    EXPECT_EQ(role()["energy"].asInt(), energy - paid) << c.why;
  }
  // The total is 220. The 30 gold of instance 13 is missing because it lies on the other branch.
  EXPECT_EQ(role()["gold"].asInt(), 100 + 70 + 50) << "one gold, one monster, one box opened at the end";
  EXPECT_EQ(role()["orderId"].asInt(), 0);
  EXPECT_EQ(role()["smallBoxNum"].asInt(), 0);
}

TEST_F(ExploreWalk, EitherWayOfAForkLeadsOn) {
  ASSERT_EQ(ZoneClient::code(step(7, 11)), 0);
  ASSERT_EQ(ZoneClient::code(step(7, 12)), 0);
  // From the box the lower branch runs down to 13, right along the bottom row and up the last
  // column to the end. It never touches the monster's tile, so the map can be finished without a
  // fight.
  Json::Value down = step(7, 13);
  ASSERT_EQ(ZoneClient::code(down), 0) << down.toStyledString();
  EXPECT_EQ(down["drop"]["gold"].asInt(), 30);
  EXPECT_EQ(ZoneClient::code(step(7, 1)), 232) << "the monster is on the other way";
  Json::Value end = step(7, 90);
  ASSERT_EQ(ZoneClient::code(end), 0);
  EXPECT_EQ(end["starPoint"].asInt(), 3);
}

TEST_F(ExploreWalk, AnInstanceTheMapDoesNotHaveIsRefusedWithItsTextAndCostsNothing) {
  int energy = role()["energy"].asInt();
  // Code 4 means the map has no such instance. An instance that exists but is not next on the path
  // gets 232 instead.
  Json::Value unknown = step(7, 55);
  EXPECT_EQ(ZoneClient::code(unknown), 4);
  EXPECT_FALSE(unknown["errorCode"]["desc"].asString().empty());
  EXPECT_EQ(role()["energy"].asInt(), energy);
  EXPECT_EQ(role()["orderId"].asInt(), 0);
}

TEST_F(ExploreWalk, ALostBattleKeepsTheWalkAndTheStepAfterItGoesOn) {
  // Brings the walk next to the monster with 100 gold in hand, the baseline for the checks after
  // the defeat.
  step(8, 11);
  step(8, 12);
  Json::Value lost = step(8, 1);
  ASSERT_EQ(ZoneClient::code(lost), 0);
  EXPECT_EQ(lost["role"]["orderId"].asInt(), 12) << "back where the player stood";
  EXPECT_EQ(role()["gold"].asInt(), 100) << "no drop for a lost battle";
  EXPECT_EQ(role()["pveFail"].asInt(), 1);
  // Type 5 is bound to the instance where the battle was lost. That is 1 here, so naming the end
  // does not skip the monster.
  EXPECT_EQ(ZoneClient::code(step(8, 90, 5)), 232) << "the step after defeat goes onto the lost battle only";
  Json::Value again = step(8, 1);
  ASSERT_EQ(ZoneClient::code(again), 0) << "the battle may be fought again";
  EXPECT_EQ(role()["pveFail"].asInt(), 2);
  // Going on after defeat moves the walk onto the monster's instance without a win. The permission
  // is used up by this step, so the same request is then refused.
  Json::Value on = step(8, 1, 5);
  ASSERT_EQ(ZoneClient::code(on), 0) << on.toStyledString();
  EXPECT_FALSE(on.isMember("fightMsg")) << "going on fights no more";
  EXPECT_EQ(on["role"]["orderId"].asInt(), 1);
  EXPECT_EQ(ZoneClient::code(step(8, 1, 5)), 232) << "only once";
  // Standing on 1, the end is next, so an ordinary step finishes the map even though the battle
  // was never won.
  EXPECT_EQ(ZoneClient::code(step(8, 90)), 0);
}

TEST_F(ExploreWalk, AStepWhoseBattleCannotBeMadeIsRefusedBeforeItCosts) {
  step(9, 11);
  step(9, 12);
  int energy = role()["energy"].asInt();
  // Map 9 has no canned battle and the role has no heroes, so no fight can be made. The energy
  // check below shows that this is found out before the cost is taken.
  Json::Value refused = step(9, 1);
  EXPECT_EQ(ZoneClient::code(refused), 15) << refused.toStyledString();
  EXPECT_FALSE(refused["errorCode"]["desc"].asString().empty());
  EXPECT_EQ(role()["energy"].asInt(), energy);
  EXPECT_EQ(role()["orderId"].asInt(), 12) << "the walk did not move";
  // Confirms the position through the path rule as well: from the box the end is not next, while
  // from the monster it would be.
  EXPECT_EQ(ZoneClient::code(step(9, 90)), 232);
}

TEST_F(ExploreWalk, AMapAboveTheRolesLevelIsLocked) {
  Json::Value locked = step(6, 11);
  EXPECT_EQ(ZoneClient::code(locked), 6);
  // The text names the level from the map's lvRule, so it has to change together with the 5 set in
  // walkWorld().
  EXPECT_EQ(locked["errorCode"]["desc"].asString(), "需要等级5");
  std::int64_t id = client.role;
  // The level is raised directly in the running world. The same step then passes without a new
  // login, so the lock is judged at the time of the request.
  server->run([&](World& w) { w.player(id)->role["level"] = 5; });
  EXPECT_EQ(ZoneClient::code(step(6, 11)), 0);
}

TEST_F(ExploreWalk, TheWalkOutlivesARestart) {
  step(7, 11);
  step(7, 12);
  // The old server has to be gone before the new one opens the same state directory. With the
  // assignment alone, the new server would be built while the old one was still running.
  owned.reset();
  owned = std::make_unique<LoopbackServer>(options(state.path()));
  ZoneClient again(*owned);
  ASSERT_EQ(ZoneClient::code(again.login("walker", "t")), 0);
  auto post = [&](int order) {
    return again.post("PVEServlet", "data={\"type\":2,\"mapId\":7,\"orderId\":" + std::to_string(order) + "}");
  };
  EXPECT_EQ(ZoneClient::code(post(12)), 232) << "the box has paid";
  // This is the check that proves the position was kept: a walk begun anew would refuse the box
  // too, but it would also refuse the monster.
  EXPECT_EQ(ZoneClient::code(post(1)), 0);
}
