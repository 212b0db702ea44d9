// Whole battles: scripts of the local server's builder replay on scene 9 to their end at speed 6, and the packaged
// opening battle is the builder's script for map 100.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <rapidjson/document.h>

#include "base/JsonFiles.h"
#include "battle/BattleScene.h"
#include "battle/HeroObject.h"
#include "data/BuffPrototype.h"
#include "data/DBTableBase.h"
#include "data/DialogPrototype.h"
#include "data/HeroPrototype.h"
#include "data/NpcPrototype.h"
#include "data/SkillPrototype.h"
#include "devserver/src/fight/FightBuilder.h"
#include "engine/services/Settings.h"
#include "tests/classes/battle/BattleFixture.h"
#include "tests/classes/battle/PackageTables.h"
#include "tests/devserver/fight/DemoFights.h"
#include "tests/support/TouchInjector.h"

using devserver::fight::FightBuilder;
using devserver::fight::FightOutcome;
using devserver::fight::FightRequest;
using devserver_test::DemoFights;

namespace {

constexpr int kSeeds = 40;
constexpr int kSlices = 8;

// The builder's seed set: the demo role and a role of six against a stage formation and against each other.
FightRequest request(int index) {
  // Each seed gives four requests: the demo role or the six against a formation (variants 0 and
  // 1), the six against themselves (2), and the six against the demo role (3). Index 6 is seed 1,
  // variant 2, with outcome 1 % 3, a loss.
  const auto& fights = DemoFights::get();
  FightRequest r;
  r.seed = static_cast<std::uint64_t>(index / 4);
  int variant = index % 4;
  const FightOutcome outcomes[] = {FightOutcome::Win, FightOutcome::Loss, FightOutcome::Tower};
  r.outcome = outcomes[r.seed % 3];
  r.reason = 2;
  r.farFormation = variant == 0 ? 10303 : 900033;
  // The request holds pointers into the shared demo data, which must outlive it.
  r.nearRole = variant == 0 ? &fights.demoRole() : &fights.sixRole();
  if (variant >= 2) r.farRole = variant == 2 ? &fights.sixRole() : &fights.demoRole();
  if (variant == 3) r.opponentName = "Demo", r.opponentLevel = 5;
  return r;
}

// The last "curHP" the script gives each site.
std::map<int, int> lastHp(const Json::Value& script) {
  // Replays only the health changes of a script, starting from the hp of each role, to give the
  // values the scene must end with.
  std::map<int, int> hp;
  for (const auto& role : script["fightRole"]) hp[role["pos"].asInt()] = role["hp"].asInt();
  for (const auto& record : script["value"]) {
    const Json::Value& step = record[0];
    int event = step["event"].asInt();
    // Event 6 brings a role in during the fight. Its hp counts only when the site has no value
    // yet.
    if (event == 6 && !hp.count(step["pos"].asInt())) hp[step["pos"].asInt()] = step["hp"].asInt();
    if (event != 2 && event != 4) continue;
    // The actor is read before the targets, so when a step names one site as both, the target's
    // value stands.
    if (step.isMember("curHP")) hp[step["roleIndex"].asInt()] = step["curHP"].asInt();
    for (const auto& t : step["targetRole"])
      if (t.isMember("curHP")) hp[t["targetRoleIndex"].asInt()] = t["curHP"].asInt();
  }
  return hp;
}

struct BattleReplayTest : BattleFixture {
  void SetUp() override {
    BattleFixture::SetUp();
    ASSERT_TRUE(battle_testing::loadPackageTables(VALEMOOR_SOURCE_DIR));
    // The speed is stored under a key made from the role id, so the id must be set first.
    User::Self()->roleId = 5;
    engine::Settings::shared().setInt(User::Self()->makeKey(BattleScene::kSpeedSetting), 6);
  }

  // Plays one script to its end and checks the health of every site, a single completion call and
  // the reset of the scene's static inputs. It pops its scene, so a test can call it repeatedly.
  void replay(const Json::Value& script) {
    SCOPED_TRACE(FightBuilder::text(script).substr(0, 200));
    int completions = 0;
    BattleScene::setCompletedCallBack(CallbackHelper::create([&] { ++completions; }));
    BattleScene::setTargetRoleInfo("Rival", 3);
    open(script);
    ASSERT_TRUE(battle);
    // Speed 6 gives 1 + 0.3 * 6 = 2.8.
    EXPECT_FLOAT_EQ(engine::Timers::shared().timeScale(), 2.8f);
    bool ended = f.stepUntil(
        [&] {
          // story lines wait for taps
          if (battle->state() == EBattleState::WaitCallback) touches.tap(engine::Point(320, 480));
          return battle->state() == EBattleState::Idle;
        },
        600);
    ASSERT_TRUE(ended);
    // Idle comes one frame before the completion callback, and the frames after that must not call
    // it again.
    EXPECT_EQ(completions, 0);
    f.step();
    EXPECT_EQ(completions, 1);
    f.stepFrames(3);
    EXPECT_EQ(completions, 1);
    for (const auto& [site, hp] : lastHp(script)) {
      HeroObject* h = hero(site);
      ASSERT_TRUE(h) << "site " << site;
      EXPECT_EQ(h->hp, hp) << "site " << site;
      ASSERT_TRUE(h->hpBar()) << "site " << site;
      // The bar is a percentage: 50 of 200 gives 25. Health of 0 or less gives an empty bar, and
      // values above the maximum stop at 100.
      float expected = hp > 0 ? static_cast<float>(hp) / static_cast<float>(h->maxHp) * 100.0f : 0.0f;
      EXPECT_NEAR(h->hpBar()->percentage(), std::min(expected, 100.0f), 0.01f) << "site " << site;
    }
    EXPECT_EQ(BattleScene::sceneCCB(), "");
    EXPECT_EQ(BattleScene::targetRoleName(), "");
    EXPECT_EQ(BattleScene::targetRoleLv(), -1);
    EXPECT_FALSE(BattleScene::replaying());
    EXPECT_FALSE(BattleScene::hasCompletedCallBack());
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "battle") + logs.count(engine::LogLevel::Error, "assert"), 0);
    engine::Stage::shared().pop();
    f.stepFrames(2);
  }
  testing_support::TouchInjector touches;
};

class EverySeed : public BattleReplayTest, public testing::WithParamInterface<int> {};

}  // namespace

TEST_P(EverySeed, ReplaysToItsEnd) {
  FightBuilder builder(DemoFights::get().tables());
  // The 160 requests are split by stride: slice 3 takes 3, 11, 19 and so on. As 8 is a multiple of
  // 4, a slice stays on one variant and its seeds go up by two.
  for (int i = GetParam(); i < kSeeds * 4; i += kSlices) {
    std::string error;
    auto script = builder.build(request(i), &error);
    ASSERT_TRUE(script) << error;
    replay(*script);
    // A failed ASSERT inside replay() leaves only that function, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Slices, EverySeed, testing::Range(0, kSlices));

TEST_F(BattleReplayTest, OpeningBattleIsTheBuildersForMap100) {
  const auto& fights = DemoFights::get();
  FightRequest r;
  r.seed = 100;
  r.nearRole = &fights.demoRole();
  r.farFormation = fights.tables().formationOf(100, 1);
  r.outcome = FightOutcome::Win;
  r.reason = 2;
  std::string error;
  auto script = FightBuilder(fights.tables()).build(r, &error);
  ASSERT_TRUE(script) << error;
  Json::Value packaged;
  ASSERT_TRUE(loadJsonFile(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/Json/battleshow.json", packaged));
  EXPECT_EQ(packaged, *script) << FightBuilder::text(*script);
  // With a null script the scene loads the packaged battle, which the next line compares.
  engine::Retained<engine::Scene> s = BattleScene::scene(Json::Value());
  EXPECT_EQ(BattleScene::battleRuntimeData(), packaged);
  replay(packaged);
}
