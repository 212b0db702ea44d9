// The world boss model against the local server's demo world over loopback: the veteran follows position 1
// while the demo role fights from a second connection, then fights and encourages itself.
#include "data/WorldParPrototype.h"
#include "engine/scene/Stage.h"
#include "modes/boss/DungeonBossEncourage.h"
#include "modes/boss/DungeonModel.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/ChannelRoad.h"

namespace {

struct DungeonRoad : ChannelRoad {
  void SetUp() override {
    ChannelRoad::SetUp();
    listen({notification::kBossFightInfoGot, notification::kBossFightGot, notification::kEncouraged,
            notification::kRoleUpdated, notification::kBossFightFailed});
  }
};

}  // namespace

TEST_F(DungeonRoad, AnotherPlayersFightReachesTheFollowerAndTheOwnFightReplaysItsScript) {
  engine::Retained<DungeonModel> model = DungeonModel::create(1);
  model->pos = 1;
  model->subscribeBossFightInfo();
  model->bossFightInfo();
  waitFor(notification::kBossFightInfoGot, 1);
  const int full = model->getBossHp(610001);
  ASSERT_GT(full, 0);
  EXPECT_EQ(model->getBossMaxHp(610001), full);

  // The demo role fights from its own connection.
  devserver_test::ZoneClient other(*server);
  ASSERT_EQ(devserver_test::ZoneClient::code(other.login("demo", "demo-token")), 0);
  devserver_test::ZoneSocket socket(*server);
  ASSERT_FALSE(socket.init(other.session).isMember("error"));
  Json::Value fight(Json::objectValue);
  fight["boss_scene_id"] = 1;
  fight["index"] = 1;
  fight["boss_id"] = 610001;
  ASSERT_FALSE(socket.request("CSQ_BossFight", 2, fight).isMember("error"));

  waitFor(notification::kBossFightInfoGot, 2);
  const int lowered = model->getBossHp(610001);
  EXPECT_LT(lowered, full);
  ASSERT_EQ(model->battleScores.size(), 1u);
  EXPECT_EQ(model->battleScores[0].name, "Demo");
  EXPECT_TRUE(model->battleMessages.empty()) << "the message comes 5 s later";
  f.stepFor(5.1f, 0.1f);
  ASSERT_EQ(model->battleMessages.size(), 1u);
  EXPECT_NE(model->battleMessages.front().find("Demo"), std::string::npos);

  const int goldBefore = User::Self()->gold;
  model->bossFight(610001);
  waitFor(notification::kBossFightGot, 1);
  EXPECT_EQ(model->levelBeforeFight, 20);
  EXPECT_EQ(model->fightResult["fightMsg"]["reason"].asInt(), 100);
  EXPECT_FLOAT_EQ(model->fightCD, 30);
  EXPECT_GT(User::Self()->gold, goldBefore) << "the drop's state was merged";
  model->bossFight(610001);
  waitFor(notification::kBossFightFailed, 1);
}

TEST_F(DungeonRoad, AnEncouragementSpendsGemsThatThePlayerSees) {
  engine::Retained<DungeonModel> model = DungeonModel::create(1);
  model->encourageWithGem();
  waitFor(notification::kEncouraged, 1);
  EXPECT_EQ(model->powerCount, 1);
  EXPECT_EQ(User::Self()->coin, 190);
  EXPECT_GE(count(notification::kRoleUpdated), 1);
}

TEST_F(DungeonRoad, EveryChannelFaultOfAnEncouragementEndsCleanly) {
  WorldParPrototype& par = WorldParPrototype::shared();
  struct Restore {
    WorldParPrototype& par;
    const WorldParPrototype kept = par;
    ~Restore() { par = kept; }
  } restore{par};
  par.bosswaraddtimes = 5;
  par.bosswaraddprice = 10;
  start(kSceneSetting);
  engine::Retained<DungeonModel> model = DungeonModel::create(1);
  DungeonBossEncourage* dialog = DungeonBossEncourage::make(model.get());
  ASSERT_NE(dialog, nullptr);
  engine::Stage::shared().running()->addChild(dialog);
  f.stepFrames(2);
  road_faults::Road road = road_faults::overTheChannel("CSQ_BossWarPower");
  road.post = [&] { dialog->gemClicked(nullptr); };
  road.fields = [&] { return "encouraged " + std::to_string(model->powerCount); };
  road.role = role;
  road_faults::run(f, *server, road);
  // The boss war keeps its count outside the player, so the reply closed halfway counted there: the whole reply
  // brings both; the gems, put back with the player, went once.
  EXPECT_EQ(model->powerCount, 2);
  EXPECT_EQ(User::Self()->coin, 190);
}
