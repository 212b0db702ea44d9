/*
 * Runs the battle scene on short scripts and checks what each kind of step does to heroes, order
 * markers, banners and state. Some tests open a battle with no steps and call the play methods
 * directly; others let frames carry the script to its end. An action queues its results on the
 * targets, and each hit then applies one of them. Scripts and hero() use sites counted from 1,
 * whereas getHeroByIndex and the markers use slots counted from 0, so site 7 is slot 6.
 */
#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "battle/BattleTimeNode.h"
#include "battle/HeroObject.h"
#include "engine/layout/Timelines.h"
#include "tests/classes/battle/BattleFixture.h"

namespace {

// A hero layout whose attack never calls back: the action waits for the watchdog.
constexpr const char* kStill =
    R"({"format":1,"root":{"class":"HeroObject"},"timelines":[{"name":"attack","duration":0.2},)"
    R"({"name":"behit","duration":0.1}]})";

struct BattleStepsTest : BattleFixture {
  void SetUp() override {
    BattleFixture::SetUp();
    writeFile("Hero_Still.ccbi", kStill);
  }
  // The curHP and maxHP written here belong to the actor; each target carries its own. targets is
  // a list of JSON objects without brackets, and extra must begin with a comma.
  std::string action(int actor, const std::string& targets, const std::string& extra = "") {
    return R"({"event":2,"roleIndex":)" + std::to_string(actor) +
           R"(,"skillId":1001,"curHP":100,"maxHP":200,"targetRole":[)" + targets + "]" + extra + "}";
  }
};

}  // namespace

// An action with actNum 3 is split into three results per target, and a target whose final health
// is 0 stays alive until the third.
TEST_F(BattleStepsTest, HitsSplitTheChangeAndTheLastOneKills) {
  open(script(role(1, 500111, 100, "Hero_Still") + "," + role(7, 610001, 161) + "," + role(8, 610001, 100), ""));
  Json::Value step =
      json(action(1,
                  R"({"targetRoleIndex":7,"targetLastDamage":-61,"curHP":100,"maxHP":200,)"
                  R"("afterAddBuff":[1]},{"targetRoleIndex":8,"targetLastDamage":-30,"curHP":0,"maxHP":200})",
                  R"(,"actNum":3)"));
  // The actor's layout never calls back from its attack, so the hits do not come by themselves and
  // the loop below plays them by hand.
  battle->playAction(step);
  EXPECT_EQ(hero(1)->attackNum(), 3);
  ASSERT_EQ(hero(7)->queuedResults(), 3u);
  struct Hit {
    int hp, change;
    EHeroLifeStatus::Enum status;
    std::size_t buffs;
  };
  // Health is counted back from the final value: -61 over three hits is -20 each, so the steps are
  // 100+40, 100+20 and 100. The first hit takes 161 to 140 and so absorbs the odd point.
  const Hit seven[] = {{140, -20, EHeroLifeStatus::Alive, 1},
                       {120, -20, EHeroLifeStatus::Alive, 0},
                       {100, -20, EHeroLifeStatus::Alive, 0}};
  const Hit eight[] = {
      {20, -10, EHeroLifeStatus::Alive, 0}, {10, -10, EHeroLifeStatus::Alive, 0}, {0, -10, EHeroLifeStatus::Dead, 0}};
  for (int j = 0; j < 3; ++j) {
    hero(7)->_playHit();
    hero(8)->_playHit();
    EXPECT_EQ(hero(7)->hp, seven[j].hp) << j;
    EXPECT_EQ(hero(8)->hp, eight[j].hp) << j;
    EXPECT_EQ(hero(8)->getLifeStatus(), eight[j].status) << j;
    // The buff arrives with the first hit and must still be there after the later ones.
    EXPECT_EQ(hero(7)->hasBuff(1), true) << j;
  }
  EXPECT_EQ(hero(7)->queuedResults(), 0u);
}

// Actors, targets, killers and order entries all name sites that do not exist. Each is passed
// over, and the battle still reaches its end.
TEST_F(BattleStepsTest, SitesOutsideTheFieldAreEmpty) {
  open(script(role(1) + "," + role(13) + "," + role(0) + "," + role(7, 610001),
              action(0, R"({"targetRoleIndex":7,"targetLastDamage":-5,"curHP":95,"maxHP":200})") + "," +
                  action(1, R"({"targetRoleIndex":-3,"targetLastDamage":-5,"curHP":5,"maxHP":200},)"
                            R"({"targetRoleIndex":99,"targetLastDamage":-5,"curHP":5,"maxHP":200})") +
                  R"(,{"event":4,"roleIndex":14,"skillId":0,"targetRole":[{"targetRoleIndex":1,"curHP":1}]})"
                  R"(,{"event":5,"targetRole":[{"targetRoleIndex":40,"cd":1},{"targetRoleIndex":7,"cd":2}]})"
                  R"(,{"event":2,"roleIndex":7,"skillId":1001,"whoKill":-4,"firstkill":true,"targetRole":[]})"));
  // The site number comes back even when nobody can stand there, so the return value does not
  // prove that a hero was added.
  EXPECT_EQ(battle->addNewHeroNode(json(role(13))), 13);
  EXPECT_EQ(battle->addNewHeroNode(json(role(-2))), -2);
  // Only sites 1 and 7 are on the field, so the roles for 13 and 0 got no markers.
  EXPECT_EQ(battle->timeNodes().size(), 2u);
  // Slots run from 0 to 11, which makes 12 the first one past the end.
  EXPECT_EQ(battle->getHeroByIndex(12), nullptr);
  EXPECT_EQ(battle->getHeroByIndex(-1), nullptr);
  EXPECT_TRUE(stepToEnd());
}

TEST_F(BattleStepsTest, MarkersLineUpAndTheDeadLeave) {
  open(script(role(1) + "," + role(2) + "," + role(7, 610001) + "," + role(8, 610001), ""));
  const auto& markers = battle->timeNodes();
  ASSERT_EQ(markers.size(), 4u);
  float start = battle->getStartTimePosX();
  EXPECT_FLOAT_EQ(start, 600 - 20);
  // Markers run leftwards 60 apart: 580, 520, 460 and 400.
  for (std::size_t i = 0; i < markers.size(); ++i)
    EXPECT_FLOAT_EQ(markers[i]->parent()->position().x, start - 60 * static_cast<float>(i));
  // A Dead hero loses his marker at the next order update, but a Soul keeps his place.
  hero(2)->setLifeStatus(EHeroLifeStatus::Dead);
  hero(8)->setLifeStatus(EHeroLifeStatus::Soul);
  battle->playOrderUpdate(json(R"({"event":5,"targetRole":[{"targetRoleIndex":8,"cd":1},{"targetRoleIndex":1,"cd":1},)"
                               R"({"targetRoleIndex":2,"cd":0},{"targetRoleIndex":7,"cd":3}]})"));
  // markers refers to the scene's own list, so it already shows the update.
  ASSERT_EQ(markers.size(), 3u);
  // equal values keep their earlier order: site 1 stood before site 8
  EXPECT_EQ(markers[0]->getSlotIndex(), 0);
  EXPECT_EQ(markers[1]->getSlotIndex(), 7);
  EXPECT_EQ(markers[2]->getSlotIndex(), 6);
  EXPECT_TRUE(battle->HastimeNodeRunning());
  // The order changes at once while the markers slide to their places; positions are checked only
  // after the slide. The third one ends at 580 - 120 = 460.
  f.stepFor(0.6f);
  EXPECT_FALSE(battle->HastimeNodeRunning());
  EXPECT_FLOAT_EQ(markers[2]->parent()->position().x, start - 120);
}

// In a single row, the 60 spacing of a small battle would need 660 from the first marker to the
// last, more than the 640 width, so a full field has to be laid out differently.
TEST_F(BattleStepsTest, TwelveMarkersFitTheScreen) {
  std::string roles;
  for (int pos = 1; pos <= 12; ++pos) roles += (pos > 1 ? "," : "") + role(pos, pos > 6 ? 610001 : 500111);
  open(script(roles, ""));
  const auto& markers = battle->timeNodes();
  ASSERT_EQ(markers.size(), 12u);
  for (BattleTimeNode* marker : markers) {
    // A marker's own box says nothing about the screen; it is taken through the transforms of its
    // parents first.
    engine::Rect box = marker->nodeToWorld().apply(engine::Rect(engine::Point::Zero, marker->contentSize()));
    EXPECT_GE(box.minX(), 0) << "slot " << marker->getSlotIndex();
    EXPECT_LE(box.maxX(), 640) << "slot " << marker->getSlotIndex();
    EXPECT_GE(box.minY(), 0) << "slot " << marker->getSlotIndex();
    EXPECT_LE(box.maxY(), 960) << "slot " << marker->getSlotIndex();
  }
}

// Pausing and showing a banner are decided separately: lastKill 6 pauses without a banner, and
// lastKill 2 gives both even though site 3 is empty.
TEST_F(BattleStepsTest, KillBannersAndPauses) {
  open(script(role(1) + "," + role(7, 610001), ""));
  struct Case {
    const char* step;
    bool pause;
    std::size_t banners;
  };
  for (const Case& c :
       {Case{R"({"event":2,"lastKill":3,"whoKill":8})", false, 0},
        Case{R"({"event":2,"lastKill":6,"whoKill":1})", true, 0},
        Case{R"({"event":2,"lastKill":0,"whoKill":1})", false, 0},
        Case{R"({"event":2,"firstkill":true,"whoKill":1})", true, 1},
        Case{R"({"event":2,"lastKill":2,"whoKill":3})", true, 1}, Case{R"({"event":2,"whoKill":1})", false, 0}}) {
    // Banners of earlier cases may still be on screen, so only the difference in children counts.
    std::size_t before = battle->childCount();
    EXPECT_EQ(battle->checkKills(json(c.step)), c.pause) << c.step;
    EXPECT_EQ(battle->childCount() - before, c.banners) << c.step;
  }
}

TEST_F(BattleStepsTest, ReinforcementOntoATakenSiteAddsOnlyAMarker) {
  // substr(1) removes the role's opening brace, which merges its fields into the event object
  // after "event":6.
  open(script(role(1) + "," + role(7, 610001), std::string(R"({"event":6,)") + role(7, 610001, 50).substr(1) +
                                                   R"(,{"event":6,)" + role(9, 610001, 80).substr(1)));
  HeroObject* first = hero(7);
  ASSERT_TRUE(f.stepUntil([&] { return hero(9) != nullptr; }, 10));
  // The hero already on site 7 stays, with his 100 health and not the newcomer's 50.
  EXPECT_EQ(hero(7), first);
  EXPECT_EQ(hero(7)->hp, 100);
  // Two markers from the start, one for the refused newcomer on site 7 and one for site 9 make 4.
  EXPECT_EQ(battle->timeNodes().size(), 4u);
  EXPECT_TRUE(hero(9)->hpBar());
  EXPECT_EQ(battle->state(), EBattleState::Delay);
  EXPECT_TRUE(stepToEnd());
}

// Steps with nothing to play must not stall the script. The event "2" is a string and so is not
// taken for an action.
TEST_F(BattleStepsTest, UnknownEventCostsOneFrame) {
  open(script(role(1) + "," + role(7, 610001), R"({"event":9},{"event":"2"},{"event":3})"));
  // Opening the battle has already moved the index to 1; each frame after that moves it by one.
  EXPECT_EQ(battle->stepIndex(), 1);
  for (int index = 2; index <= 4; ++index) {
    f.step();
    EXPECT_EQ(battle->stepIndex(), index);
    EXPECT_EQ(battle->state(), EBattleState::NextStep);
  }
  f.step();
  EXPECT_EQ(battle->state(), EBattleState::Ending);
}

// Sites stay empty for three reasons: a layout that does not exist (2), a name that is a path (3)
// and an id without a table row (4).
TEST_F(BattleStepsTest, MissingHeroLayoutLeavesTheSiteEmpty) {
  open(script(role(1) + "," + role(2, 500111, 100, "NoSuchHero") + "," + role(3, 500111, 100, "../Hero_Melee") + "," +
                  role(4, 123) + "," + role(7, 610001),
              action(2, R"({"targetRoleIndex":7,"targetLastDamage":-5,"curHP":95,"maxHP":200})") + "," +
                  action(1, R"({"targetRoleIndex":3,"targetLastDamage":-5,"curHP":95,"maxHP":200})")));
  for (int site : {2, 3, 4}) EXPECT_EQ(hero(site), nullptr) << site;
  EXPECT_TRUE(logs.contains(engine::LogLevel::Warn, "battle", "site 2 left empty"));
  EXPECT_TRUE(logs.contains(engine::LogLevel::Warn, "battle", "site 4 left empty: no table row"));
  EXPECT_EQ(battle->timeNodes().size(), 2u);
  EXPECT_TRUE(stepToEnd());
  // The action came from the empty site 2, so its result of 95 was never applied.
  EXPECT_EQ(hero(7)->hp, 100);
}

TEST_F(BattleStepsTest, EndingPlaysByIsWinThenCallsBackOnTheNextFrame) {
  struct Case {
    int isWin;
    const char* layout;
    bool win;
  };
  for (const Case& c :
       {Case{2, "BattleEnd_Victory", false}, Case{0, "BattleEnd_Lose", false}, Case{1, "BattleEnd_Victory", true}}) {
    int completions = 0;
    // The callback and the opponent's details are static and must be set before the battle opens.
    BattleScene::setCompletedCallBack(CallbackHelper::create([&] { ++completions; }));
    BattleScene::setTargetRoleInfo("Ty", 4);
    open(script(role(1) + "," + role(7, 610001), "", c.isWin));
    EXPECT_EQ(BattleScene::isWin(), c.win);
    EXPECT_EQ(BattleScene::winState(), c.isWin);
    f.step();
    ASSERT_EQ(battle->state(), EBattleState::Ending);
    engine::Node* ending = battle->childByTag(BattleScene::kEndingTag);
    ASSERT_TRUE(ending);
    EXPECT_TRUE(engine::Timelines::of(ending)->has("Default Timeline"));
    // Once the ending plays, the static scene details are back at their defaults, so "Ty" and
    // level 4 cannot carry over into the next battle.
    EXPECT_EQ(BattleScene::sceneCCB(), "");
    EXPECT_EQ(BattleScene::targetRoleName(), "");
    EXPECT_EQ(BattleScene::targetRoleLv(), -1);
    ASSERT_TRUE(f.stepUntil([&] { return battle->state() == EBattleState::Idle; }, 5));
    EXPECT_FALSE(battle->childByTag(BattleScene::kEndingTag));
    // Reaching Idle removes the ending, but the callback waits for one more frame and then runs
    // exactly once.
    EXPECT_EQ(completions, 0);
    f.step();
    EXPECT_EQ(completions, 1);
    f.stepFrames(5);
    EXPECT_EQ(completions, 1);
    // The finished scene is popped so that the next case opens its own.
    engine::Stage::shared().pop();
    f.step();
  }
}

// A second skill replaces the banner and the mask of the first instead of stacking on top of them.
TEST_F(BattleStepsTest, TwoSkillsLeaveOnlyTheSecondBanner) {
  open(script(role(1) + "," + role(7, 610001), ""));
  battle->playSkillMaskAni("One");
  engine::Node* first = battle->skillName();
  battle->playSkillMaskAni("Two");
  ASSERT_TRUE(battle->skillName());
  EXPECT_NE(battle->skillName(), first);
  int banners = 0;
  // Counts how often the current banner appears among the scene's children.
  for (engine::Node* child : battle->children()) banners += child == battle->skillName() ? 1 : 0;
  EXPECT_EQ(banners, 1);
  ASSERT_TRUE(battle->skillMask());
  EXPECT_EQ(battle->skillMask()->parent()->childCount(), 1u);
}

TEST_F(BattleStepsTest, FateSkillCountsAsShownOncePerSkill) {
  open(script(role(1) + "," + role(7, 610001), ""));
  Json::Value step = json(R"({"event":2,"roleIndex":1,"skillId":1001,"fateSkillId":7001,"targetRole":[]})");
  EXPECT_TRUE(battle->needPlayFateEyes(step));
  // Nothing is played here, yet the call marks the skill as shown, so the same step does not ask
  // again.
  EXPECT_FALSE(battle->playFateEyes(step));
  EXPECT_FALSE(battle->needPlayFateEyes(step));
  // Another fate skill of the same hero has not been shown yet, so it asks anew.
  step["fateSkillId"] = 7002;
  EXPECT_TRUE(battle->needPlayFateEyes(step));
  step["roleIndex"] = 7;  // an NPC shows no eyes
  EXPECT_FALSE(battle->needPlayFateEyes(step));
}
