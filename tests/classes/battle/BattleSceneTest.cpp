/*
 * Tests the battle scene itself: its choice of layout, the timed opening, speed, the skip button
 * and the opponent label. Inputs reach the scene through static setters, so they must be set
 * before scene() is called, and the scene reads them while it is built. Time runs on two clocks:
 * animations and delays follow frame time multiplied by the speed, while the skip delay follows
 * the wall clock. A script's record 0 counts as a step, so step indexes are one higher than the
 * listed steps suggest.
 */
#include "battle/BattleScene.h"

#include <gtest/gtest.h>

#include "battle/BattleTimeNode.h"
#include "data/DBTableBase.h"
#include "data/DialogPrototype.h"
#include "data/VipPrototype.h"
#include "engine/base/Clock.h"
#include "engine/layout/Timelines.h"
#include "engine/services/Settings.h"
#include "engine/ui/TextHolder.h"
#include "tests/classes/battle/BattleFixture.h"

namespace {

struct BattleSceneTest : BattleFixture {
  std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextHolder*>(node);
    return label ? label->text() : "<none>";
  }
  int completions = 0;
  void countCompletions() {
    BattleScene::setCompletedCallBack(CallbackHelper::create([this] { ++completions; }));
  }
};

}  // namespace

TEST_F(BattleSceneTest, LayoutFollowsTheNameThenTheReason) {
  struct Case {
    const char* sceneCCB;
    int reason;
    long random;
    const char* layout;
  };
  // A set name wins over the reason. Reason 7 draws a random layout, where 12 leads to number 3
  // and 4 to number 5, and reason 3 has none and yields a bare extension.
  for (const Case& c :
       {Case{"BattleScene_Cave", 100, 0, "CCBPublish/CCB/BattleScene_Cave.ccbi"},
        Case{"", 100, 0, "CCBPublish/CCB/BattleScene_Boss.ccbi"}, Case{"", 10, 0, "CCBPublish/CCB/BattleScene_2.ccbi"},
        Case{"", 7, 12, "CCBPublish/CCB/BattleScene_3.ccbi"}, Case{"", 7, 4, "CCBPublish/CCB/BattleScene_5.ccbi"},
        Case{"", 3, 0, "CCBPublish/CCB/.ccbi"}}) {
    BattleScene::setSceneCCB(c.sceneCCB);
    BattleScene::setReason(c.reason);
    // The random value is queued only for the case that draws one, so no unused value is left for
    // a later case.
    if (c.reason == 7) engine::Random::shared().script({c.random});
    EXPECT_EQ(BattleScene::chooseLayout(), c.layout) << c.sceneCCB << " " << c.reason;
  }
}

TEST_F(BattleSceneTest, UnreadableLayoutFallsBackToTheFirst) {
  // An empty name, a name with a path and an unknown name all have to end on a layout that has a
  // "Start" timeline and team centres.
  for (const char* name : {"", "../BattleScene_2", "NoSuchLayout"}) {
    BattleScene::setSceneCCB(name);
    BattleScene::setReason(3);  // a region without a battlefield
    engine::Retained<engine::Scene> s = BattleScene::scene();
    auto* layer = dynamic_cast<BattleScene*>(s->childByTag(BattleScene::kSceneTag));
    ASSERT_TRUE(layer) << name;
    EXPECT_TRUE(engine::Timelines::of(layer)->has("Start")) << name;
    EXPECT_TRUE(layer->getTeamCenterNode(0)) << name;
  }
}

TEST_F(BattleSceneTest, WithoutAnyLayoutTheBattleEndsAtOnce) {
  // Pointing both the search path and the resource root at the test's own folder also takes the
  // fallback layout away.
  engine::Files::shared().setSearchPaths({writable.path()});
  engine::Files::shared().setResourceRoot(writable.path());
  countCompletions();
  BattleScene::setSceneCCB("BattleScene_1");
  BattleScene::setBattleRuntimeData(script(role(1), ""));
  engine::Stage::shared().push(BattleScene::scene());
  f.step();
  // The end is reported on the second frame, not while the scene is being entered.
  EXPECT_EQ(completions, 0);
  f.step();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "battle", "no battle layout"));
  EXPECT_EQ(BattleScene::sceneCCB(), "");
}

TEST_F(BattleSceneTest, OpeningHidesShowsStartsThenPlaysOpeningBuffsTogether) {
  Json::Value s = script(role(1) + "," + role(7, 610001), R"({"event":4,"roleIndex":1,"skillId":0,"afterAddBuff":[1]},)"
                                                          R"({"event":4,"roleIndex":7,"skillId":0,"afterAddBuff":[2]},)"
                                                          R"({"event":9})");
  BattleScene::setSceneCCB("BattleScene_1");
  BattleScene::setBattleRuntimeData(s);
  engine::Stage::shared().push(BattleScene::scene());
  f.step();
  auto* layer = dynamic_cast<BattleScene*>(engine::Stage::shared().running()->childByTag(1));
  ASSERT_TRUE(layer);
  battle = layer;
  EXPECT_EQ(engine::Timelines::of(layer)->running(), "Hide");
  EXPECT_FALSE(hero(1)->isVisible());
  // Speed 1 gives a time scale of 1 + 0.3 = 1.3, so the waits below are divided by it.
  EXPECT_FLOAT_EQ(engine::Timers::shared().timeScale(), 1.3f);
  // 0.2 s of scaled time: 0.2 / 1.3 s of frames
  f.stepFor(0.14f);
  // 0.14 s of frames is 0.182 s scaled, short of 0.2; the next 0.03 s brings it to 0.221 and the
  // heroes appear.
  EXPECT_FALSE(hero(1)->isVisible());
  f.stepFor(0.03f);
  EXPECT_TRUE(hero(1)->isVisible());
  EXPECT_EQ(engine::Timelines::of(layer)->running(), "Start");
  ASSERT_TRUE(f.stepUntil([&] { return layer->state() == EBattleState::OpeningBuffs; }, 2));
  f.step();
  EXPECT_TRUE(hero(1)->hasBuff(1));
  EXPECT_TRUE(hero(7)->hasBuff(2));
  EXPECT_EQ(layer->state(), EBattleState::Delay);
  // Record 0 and the two buff steps are done, and both buffs came in the same frame. The index now
  // points at the event 9 step.
  EXPECT_EQ(layer->stepIndex(), 3);
  // The delay of 0.8 scaled seconds is about 0.615 s of frames: 0.565 s is still too early, and
  // 0.665 s is past it.
  f.stepFor(0.8f / 1.3f - 0.05f);
  EXPECT_EQ(layer->stepIndex(), 3);
  f.stepFor(0.1f);
  EXPECT_EQ(layer->stepIndex(), 4);
  EXPECT_TRUE(hero(1)->hpBar());
}

TEST_F(BattleSceneTest, StoredSpeedAboveTheHighestStillPlays) {
  User::Self()->roleId = 77;
  User::Self()->vipLevel = 3;
  // This row allows speed 2 at most and sets the skip delay to 40 s.
  addRow<VipPrototype>(R"({"viplevel": 3, "fightrate": 2, "skiptime": 40})");
  engine::Settings::shared().setInt("BattleSpeed_77", 4);
  open(script(role(1), ""));
  EXPECT_EQ(battle->maxSpeed(), 2);
  EXPECT_EQ(battle->battleSpeed(), 4);
  // The stored speed is used as it is: 1 + 0.3 * 4 = 2.2. The limit matters only on the next
  // click.
  EXPECT_FLOAT_EQ(engine::Timers::shared().timeScale(), 2.2f);
  EXPECT_EQ(text(battle->speedLabel()), "x4");
  EXPECT_FLOAT_EQ(battle->skipDelay(), 40.0f);
  battle->onClickSpeedChange();
  // A click at or above the limit goes back to 1.
  EXPECT_EQ(battle->battleSpeed(), 1);
  EXPECT_FLOAT_EQ(engine::Timers::shared().timeScale(), 1.3f);
  EXPECT_EQ(text(battle->speedLabel()), "x1");
  // Reading the file again shows that the click wrote the speed to disk and not only to memory.
  engine::Settings::shared().reloadFromDisk();
  EXPECT_EQ(engine::Settings::shared().getInt("BattleSpeed_77", 0), 1);
  battle->onClickSpeedChange();
  battle->onClickSpeedChange();
  // Two clicks go from 1 to 2 and round to 1 again.
  EXPECT_EQ(battle->battleSpeed(), 1);
  engine::Stage::shared().pop();
  f.step();
  // The time scale is shared by the whole game, so leaving the battle must put it back to 1.
  EXPECT_FLOAT_EQ(engine::Timers::shared().timeScale(), 1.0f);
}

TEST_F(BattleSceneTest, SkipShowsAfterTheWallClockDelayAndNotDuringAStory) {
  DialogPrototype line;
  line.id = 11;
  line.text = "line";
  DBTableBase<DialogPrototype, int>::addData(11, line);
  User::Self()->vipLevel = 99;  // no row
  // A hero layout with only a 0.2 s attack timeline, so the battle is still waiting for the heroes
  // while the clock is moved by hand.
  writeFile("Hero_Still.ccbi",
            R"({"format":1,"root":{"class":"HeroObject"},"timelines":[{"name":"attack","duration":0.2}]})");
  Json::Value s = script(role(1, 500111, 100, "Hero_Still") + "," + role(7, 610001),
                         R"({"event":2,"roleIndex":1,"skillId":1001,"curHP":100,"maxHP":200,"targetRole":[]},)"
                         R"({"event":7,"dialogId":11})");
  open(s);
  EXPECT_FLOAT_EQ(battle->skipDelay(), BattleScene::kDefaultSkipSeconds);
  f.step();
  EXPECT_EQ(battle->state(), EBattleState::WaitHeroes);
  EXPECT_FALSE(battle->skipButton()->isVisible());
  // This moves the wall clock without playing frames: after 25 s the button is still hidden, and
  // one second later it shows.
  engine::Clock::advanceSeconds(25);
  f.step();
  EXPECT_FALSE(battle->skipButton()->isVisible());
  engine::Clock::advanceSeconds(1);
  f.step();
  EXPECT_TRUE(battle->skipButton()->isVisible());
  ASSERT_TRUE(f.stepUntil([&] { return battle->state() == EBattleState::WaitCallback; }, 5));
  f.step();
  // The delay has long passed, but the story line hides the button again while it waits for a tap.
  EXPECT_FALSE(battle->skipButton()->isVisible());
}

TEST_F(BattleSceneTest, ReplayShowsSkipAtOnceAndSkippingEnds) {
  // Must be set before the scene is opened; it takes away the wait for the skip button.
  BattleScene::setReplaying(true);
  open(script(role(1) + "," + role(7, 610001), R"({"event":9},{"event":9},{"event":9})"));
  f.step();
  EXPECT_TRUE(battle->skipButton()->isVisible());
  battle->onClickSkipBattle();
  EXPECT_FALSE(battle->skipButton()->isVisible());
  f.step();
  EXPECT_EQ(battle->state(), EBattleState::Ending);
  // Record 0 and the three steps make 4, so skipping moves the index past the last record.
  EXPECT_EQ(battle->stepIndex(), 4);
}

TEST_F(BattleSceneTest, OpponentLabelFromTheScriptElseTheInputs) {
  struct Case {
    const char* extra;
    const char* name;
    int level;
    const char* label;
    bool panel;
  };
  // Name and level from the script win when both are there. A script name without a level gives no
  // label, and neither does an input level of 0. The "%s" must come out unchanged, so a name may
  // not be used as a format string.
  for (const Case& c :
       {Case{R"("roleName":"Orla %s","roleLv":9,)", "Ty", 4, "Orla %s Lv:9", true}, Case{"", "Ty", 4, "Ty Lv:4", true},
        Case{"", "Ty", 0, "", false}, Case{R"("roleName":"Orla",)", "", -1, "", false}}) {
    BattleScene::setTargetRoleInfo(c.name, c.level);
    Json::Value s = script(role(1), "");
    // The extra text ends in a comma, so the dummy key "x" closes the object properly.
    Json::Value extra = json(std::string("{") + c.extra + R"("x":0})");
    for (const auto& key : extra.getMemberNames()) s[key] = extra[key];
    BattleScene::setBattleRuntimeData(s);
    BattleScene::setSceneCCB("BattleScene_1");
    // The scene is built but never pushed: the label and its panel are already set when scene()
    // returns.
    engine::Retained<engine::Scene> sc = BattleScene::scene();
    auto* layer = dynamic_cast<BattleScene*>(sc->childByTag(1));
    ASSERT_TRUE(layer);
    EXPECT_EQ(text(layer->opponentLabel()), c.label) << c.label;
    EXPECT_EQ(layer->opponentPanel()->isVisible(), c.panel) << c.label;
  }
}
