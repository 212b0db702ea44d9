// The world boss messages of the zone channel on the demo world, with the server clock set by hand.
#include "tests/devserver/ScratchDir.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Wednesday 2026-01-07 20:10 UTC: inside the daily window, positions 1 and 2 open.
constexpr std::int64_t kWednesday2010 = 1767816600000LL;

// One logged-in role with both its connections. The constructor logs in over HTTP first, because
// the socket joins with that session. It uses EXPECT, since ASSERT returns from the function and
// cannot stand in a constructor.
struct Player {
  Player(LoopbackServer& server, const char* uid, const char* token) : client(server), socket(server) {
    EXPECT_EQ(ZoneClient::code(client.login(uid, token)), 0);
    EXPECT_FALSE(socket.init(client.session).isMember("error"));
  }
  // The number is raised before it is sent, so requests start at 2 and no two on one socket share
  // a number.
  Json::Value ask(const std::string& type, const Json::Value& data) { return socket.request(type, ++id, data); }
  // Tests also call this to follow a position: whoever has asked for it hears of another role's
  // fight there.
  Json::Value info(int index) {
    Json::Value data(Json::objectValue);
    data["boss_scene_id"] = 1;
    data["index"] = index;
    return ask("CSQ_BossFightInfo", data);
  }
  Json::Value fight(int index, int boss) {
    Json::Value data(Json::objectValue);
    data["boss_scene_id"] = 1;
    data["index"] = index;
    data["boss_id"] = boss;
    return ask("CSQ_BossFight", data);
  }
  // Type 0 pays with gems and type 1 with an encouragement item.
  Json::Value power(int type) {
    Json::Value data(Json::objectValue);
    data["power_type"] = type;
    return ask("CSQ_BossWarPower", data);
  }
  ZoneClient client;
  ZoneSocket socket;
  std::int64_t id = 1;
};

// A reply without an error reads as 0, because a missing member of a const value is null and null
// converts to 0.
int errorOf(const Json::Value& reply) { return reply["error"]["code"].asInt(); }

// Returns -1 for a boss the message does not list, which keeps it apart from a dead one at 0.
int hpOf(const Json::Value& data, int boss) {
  for (const Json::Value& b : data["boss_fight_msg"])
    if (b["boss_id"].asInt() == boss) return b["boss_hp"].asInt();
  return -1;
}

struct BossChannel : ::testing::Test {
  static devserver::ServerOptions options(std::shared_ptr<std::atomic<std::int64_t>> now) {
    devserver::ServerOptions o = devserver_test::demoWorldOptions();
    o.nowMs = [now] { return now->load(); };
    return o;
  }
  // Declared before the server, whose options take a copy of this pointer. Tests add milliseconds
  // to the value to let time pass without waiting.
  std::shared_ptr<std::atomic<std::int64_t>> now = std::make_shared<std::atomic<std::int64_t>>(kWednesday2010);
  LoopbackServer server{options(now)};
};

}  // namespace

TEST_F(BossChannel, AFightLowersTheHitPointsAndTheOtherFollowerIsToldByPush) {
  Player veteran(server, "veteran", "veteran-token");
  Player demo(server, "demo", "demo-token");
  // This must come before the other role's fight: it gives the full hit points to compare with and
  // makes the veteran a follower of the position.
  Json::Value before = veteran.info(1);
  ASSERT_EQ(errorOf(before), 0) << before.toStyledString();
  const int full = hpOf(before["data"], 610001);
  EXPECT_EQ(full, 6000);
  EXPECT_EQ(before["data"]["fight_cd"].asInt(), 0);
  EXPECT_EQ(before["data"]["user_score"]["rank"].asInt(), 0);

  Json::Value fought = demo.fight(1, 610001);
  ASSERT_EQ(errorOf(fought), 0) << fought.toStyledString();
  EXPECT_EQ(fought["data"]["fightMsg"]["reason"].asInt(), 100);
  EXPECT_EQ(fought["data"]["fight_cd"].asInt(), 30);
  EXPECT_EQ(fought["data"]["drop"]["gold"].asInt(), 500);
  EXPECT_TRUE(fought["data"]["role"].isMember("gold")) << "the drop's state travels in the data";

  // The veteran sent nothing since its own query, so the next frame on its socket has to be the
  // push caused by the other role.
  std::optional<Json::Value> push = veteran.socket.probe.readJson();
  ASSERT_TRUE(push);
  EXPECT_EQ((*push)["type"].asString(), "CSN_BossFightInfo");
  const int lowered = hpOf((*push)["data"], 610001);
  EXPECT_LT(lowered, full);
  EXPECT_TRUE((*push)["data"]["fight_message"].isString());
  EXPECT_EQ((*push)["data"]["boss_score"][0]["name"].asString(), "Demo");
  // The fighter's own query gives the same hit points as the push, so both sides see one shared
  // boss.
  EXPECT_EQ(hpOf(demo.info(1)["data"], 610001), lowered);
  EXPECT_GT(demo.info(1)["data"]["fight_cd"].asInt(), 0);
}

TEST_F(BossChannel, FightsAreRefusedInCooldownOutsideTheScheduleOnALockedPositionOrADeadBoss) {
  Player veteran(server, "veteran", "veteran-token");
  EXPECT_NE(errorOf(veteran.fight(2, 680001)), 0) << "position 1 is not passed";
  ASSERT_EQ(errorOf(veteran.fight(1, 610010)), 0);
  EXPECT_NE(errorOf(veteran.fight(1, 610010)), 0) << "cooldown";
  *now += 31000;
  // The cooldown is 30 seconds, so a step of 31000 ms is just enough for the next fight.
  EXPECT_EQ(errorOf(veteran.fight(1, 610010)), 0);
  // Kill both bosses of position 1, then position 2 opens.
  for (int round = 0; round < 40; ++round) {
    *now += 31000;
    if (*now > kWednesday2010 + 19 * 60000) *now = kWednesday2010 + 86400000LL;  // the next day's window
    Json::Value info = veteran.info(1)["data"];
    // Picks the first boss of the position that still has hit points and 0 when none has, which
    // ends the loop.
    int target = hpOf(info, 610001) > 0 ? 610001 : hpOf(info, 610010) > 0 ? 610010 : 0;
    if (target == 0) break;
    ASSERT_EQ(errorOf(veteran.fight(1, target)), 0);
  }
  Json::Value base(Json::objectValue);
  base["boss_scene_id"] = 1;
  Json::Value synced = veteran.ask("CSQ_BossBaseSync", base);
  // The first entry belongs to position 1; its status is 1 once both bosses are dead, and the kill
  // list names who struck the last blow.
  EXPECT_EQ(synced["data"]["boss_info"][0]["status"].asInt(), 1);
  EXPECT_EQ(synced["data"]["boss_info"][0]["boss_kill"][0]["final_kill"].asString(), "Veteran");
  *now += 31000;
  // The clock was moved past the cooldown first, so the refusal is about the dead boss. It starts
  // no cooldown either, for the fight on position 2 right after it succeeds at the same time.
  EXPECT_NE(errorOf(veteran.fight(1, 610001)), 0) << "a dead boss";
  EXPECT_EQ(errorOf(veteran.fight(2, 680001)), 0);
  *now += 3600000;
  EXPECT_NE(errorOf(veteran.fight(2, 680001)), 0) << "outside the daily window";
}

// Three encouragements are accepted, paid by gems, an item and gems again. The refusal for a lack
// of items in between does not count as one of them, or the third would already fail.
TEST_F(BossChannel, EncouragementsSpendGemsOrItemsUpToTheLimit) {
  Player veteran(server, "veteran", "veteran-token");
  std::int64_t role = veteran.client.role;
  Json::Value first = veteran.power(0);
  ASSERT_EQ(errorOf(first), 0) << first.toStyledString();
  EXPECT_EQ(first["data"]["power_count"].asInt(), 1);
  // The role begins with 200 gems and each encouragement takes 10: 190 after the first, 180 after
  // the last accepted one.
  EXPECT_EQ(first["data"]["coin"].asInt(), 190);
  EXPECT_EQ(first["data"]["item_num"].asInt(), 0);
  EXPECT_NE(errorOf(veteran.power(1)), 0) << "no encouragement item";
  server->run([&](World& w) {
    Json::Value item(Json::objectValue);
    item["id"] = 99;
    item["itemId"] = 100011;
    item["itemNum"] = 2;
    // The map key has to equal the item's own id, as both name the same record.
    w.player(role)->keyed["item"][99] = item;
  });
  Json::Value second = veteran.power(1);
  ASSERT_EQ(errorOf(second), 0);
  EXPECT_EQ(second["data"]["item_num"].asInt(), 1);
  EXPECT_EQ(errorOf(veteran.power(0)), 0);
  Json::Value over = veteran.power(0);
  EXPECT_NE(errorOf(over), 0) << "three at most";
  // Still 180, so the refused fourth attempt took no gems.
  server->run([&](World& w) { EXPECT_EQ(w.player(role)->role["coin"].asInt(), 180); });
}

TEST_F(BossChannel, AFightWhoseBattleCannotBeMadeChangesNoBoss) {
  Player veteran(server, "veteran", "veteran-token");
  std::int64_t role = veteran.client.role;
  server->run([&](World& w) {
    // Takes each card out of the line-up, which leaves the role nobody to fight with.
    for (auto& [uid, card] : w.player(role)->keyed["card"]) card["fightPos"] = 0;
  });
  const int full = hpOf(veteran.info(1)["data"], 610001);
  // Repeated without moving the clock: a refusal that started a cooldown would answer the second
  // try with a different error than 15.
  for (int i = 0; i < 3; ++i) {
    Json::Value refused = veteran.fight(1, 610001);
    EXPECT_EQ(errorOf(refused), 15) << refused.toStyledString();
    EXPECT_FALSE(refused["error"]["desc"].asString().empty());
  }
  Json::Value info = veteran.info(1)["data"];
  EXPECT_EQ(hpOf(info, 610001), full);
  EXPECT_EQ(info["fight_cd"].asInt(), 0) << "no cooldown without a fight";
  EXPECT_TRUE(info["boss_score"].empty());
  Json::Value base(Json::objectValue);
  base["boss_scene_id"] = 1;
  EXPECT_TRUE(veteran.ask("CSQ_BossBaseSync", base)["data"]["boss_info"][0]["boss_kill"].empty());
}

TEST_F(BossChannel, ABossSceneTheTablesDoNotHaveIsRefused) {
  Player veteran(server, "veteran", "veteran-token");
  for (int scene : {0, 2, 999}) {
    Json::Value base(Json::objectValue);
    base["boss_scene_id"] = scene;
    EXPECT_EQ(errorOf(veteran.ask("CSQ_BossBaseSync", base)), 1) << scene;
  }
}

// Two servers run one after the other on the same state directory and the same clock, so this test
// builds them itself and does without the fixture. What the second one knows of the boss, it has
// from that directory.
TEST(BossState, TheBossAndThePaidEncouragementOutliveARestart) {
  devserver_test::ScratchDir state;
  auto now = std::make_shared<std::atomic<std::int64_t>>(kWednesday2010);
  auto options = [&] {
    devserver::ServerOptions o = devserver_test::demoWorldOptions();
    o.nowMs = [now] { return now->load(); };
    o.stateDir = state.path();
    return o;
  };
  int lowered = 0;
  {
    // The inner block ends this server, with its player, before the second one is built on the
    // same directory.
    LoopbackServer server(options());
    Player veteran(server, "veteran", "veteran-token");
    ASSERT_EQ(errorOf(veteran.power(0)), 0);
    ASSERT_EQ(errorOf(veteran.fight(1, 610001)), 0);
    lowered = hpOf(veteran.info(1)["data"], 610001);
  }
  LoopbackServer server(options());
  Player veteran(server, "veteran", "veteran-token");
  Json::Value info = veteran.info(1)["data"];
  EXPECT_EQ(hpOf(info, 610001), lowered);
  EXPECT_EQ(info["power_count"].asInt(), 1) << "the gems bought it";
  // The clock has not moved across the restart, so the fight's cooldown is still running and the
  // last check can rely on it.
  EXPECT_GT(info["fight_cd"].asInt(), 0);
  EXPECT_EQ(info["user_score"]["name"].asString(), "Veteran");
  EXPECT_NE(errorOf(veteran.fight(1, 610001)), 0) << "still cooling down";
}
