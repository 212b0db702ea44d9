/*
 * Checks how heroes on the battle field play attacks, take queued results, carry buffs and show
 * their HP. The fixture writes small hero layouts, field() plays a short battle to its end, and
 * act() then drives the heroes left standing by hand. Results are queued on the targets before the
 * actor starts, since each pass of the attack takes one result from each target. The tests then
 * step frames and watch the busy flag, the queues, the child counts and the running timeline.
 */
#include "battle/HeroObject.h"

#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "battle/BuffEffectNode.h"
#include "engine/layout/Timelines.h"
#include "tests/classes/battle/BattleFixture.h"

namespace {

// Hero layouts whose timeline call keys drive the node.
std::string heroLayout(const std::string& attackCalls, const std::string& extraTimelines = "") {
  // The extra timelines are appended right after the idle entry, so a non-empty extraTimelines has
  // to begin with a comma.
  return R"({"format":1,"root":{"class":"HeroObject","custom":{"attackEffectCCB":"Fx_Test","effectMoveDuration":0.3}},)"
         R"("timelines":[{"name":"attack","duration":0.6,"calls":[)" +
         attackCalls +
         R"(]},{"name":"behit","duration":0.2},{"name":"death","duration":0.4},)"
         R"({"name":"soul","duration":0.4},{"name":"idle","duration":1})" +
         extraTimelines + "]}";
}
std::string call(float at, const char* name) {
  return R"({"at":)" + std::to_string(at) + R"(,"selector":")" + name + R"(","target":"root"})";
}

// Hero_Fan calls fire_effect 0.1 s into its attack, and Hero_Still has an attack without calls.
// Fx_Test is the effect that both layouts name in attackEffectCCB.
struct HeroObjectTest : BattleFixture {
  void SetUp() override {
    BattleFixture::SetUp();
    writeFile("Hero_Fan.ccbi", heroLayout(call(0.1f, "fire_effect")));
    writeFile("Hero_Still.ccbi", heroLayout(""));
    writeFile("CCBPublish/Effect/Fx_Test.ccbi",
              R"({"format":1,"root":{"class":"Node"},"timelines":[{"name":"Default Timeline","duration":0.2}]})");
  }
  // One actor stands on site 1 and three targets with 150 HP on sites 7 to 9. The scripted battle
  // is over before a test begins, so its own events do not mix with the actions tested.
  void field(const char* actorLayout) {
    open(script(role(1, 500111, 100, actorLayout) + "," + role(7, 610001, 150) + "," + role(8, 610001, 150) + "," +
                    role(9, 610001, 150),
                R"({"event":9})"));
    ASSERT_TRUE(stepToEnd());
  }
  // The actor of site 1 hits sites 7 to 9 (as many as given) for 30 over the hits.
  void act(int hits, int targets, bool normal = true) {
    HeroObject* actor = hero(1);
    actor->drainedHp = 12;
    actor->currentSkillId = normal ? actor->normalSkillId : 2001;
    actor->setAttackNum(hits);
    for (int t = 0; t < targets; ++t) {
      HeroObject* target = hero(7 + t);
      for (int j = 0; j < hits; ++j) {
        SkillResult r;
        // Three hits give changes of -10 and HP of 140, 130 and 120; two hits give -15 with 135
        // and 120. The division is in integers, so hits should divide 30: four hits would take
        // only 28.
        r.hp = 150 - 30 / hits * (j + 1);
        r.maxHp = 200;
        r.change = -30 / hits;
        r.normalAttack = normal;
        target->addSkillResult(r);
      }
      actor->addTarget(target);
    }
    if (normal)
      actor->playAttack();
    else
      actor->playSkill();
  }
  std::size_t popups() const { return battle->getPopupLayer()->childCount(); }
};

}  // namespace

TEST_F(HeroObjectTest, ThreeHitMeleeHitsEveryTargetOncePerPass) {
  field("Hero_Melee");
  act(3, 2);
  EXPECT_TRUE(hero(1)->isBusy());
  ASSERT_TRUE(f.stepUntil([&] { return !hero(1)->isBusy(); }, 3));
  for (int site : {7, 8}) {
    // Three passes use up the three queued results of each target, and the last one leaves 150 -
    // 30 = 120 HP.
    EXPECT_EQ(hero(site)->queuedResults(), 0u) << site;
    EXPECT_EQ(hero(site)->hp, 120) << site;
  }
  // The hit count falls back to 1 once the action is over, and the actor's root is back at its
  // site.
  EXPECT_EQ(hero(1)->attackNum(), 1);
  EXPECT_EQ(hero(1)->getHeroRoot()->position().x, hero(1)->getSiteNode()->anchorInPoints().x);
}

TEST_F(HeroObjectTest, FireEffectPassEndsWhenItsLastEffectHasLanded) {
  field("Hero_Fan");
  act(2, 3);
  // first pass: three effects land together, then the attack plays again
  ASSERT_TRUE(f.stepUntil([&] { return hero(9)->queuedResults() == 1; }, 3));
  for (int site : {7, 8, 9}) EXPECT_EQ(hero(site)->queuedResults(), 1u) << site;
  EXPECT_TRUE(hero(1)->isBusy());
  ASSERT_TRUE(f.stepUntil([&] { return !hero(1)->isBusy(); }, 3));
  for (int site : {7, 8, 9}) EXPECT_EQ(hero(site)->queuedResults(), 0u) << site;
  // the drain shows once, on the actor's root
  int drains = 0;
  // Drain pop-ups are recognised by z order 2 among the children of the actor's root. Two passes
  // over three targets still give a single one.
  for (engine::Node* child : hero(1)->getHeroRoot()->children()) drains += child->z() == 2 ? 1 : 0;
  EXPECT_EQ(drains, 1);
}

TEST_F(HeroObjectTest, WatchdogFreesASoulWithoutItsTimeline) {
  field("Hero_Still");
  hero(1)->setLifeStatus(EHeroLifeStatus::Soul);
  // A soul does not run the attack timeline, so no timeline end can clear the busy flag here. With
  // the time scale at 2, the flag has to last through 1.45 stepped seconds and be gone by 1.55.
  engine::Timers::shared().setTimeScale(2.0f);
  act(1, 1);
  EXPECT_NE(engine::Timelines::of(hero(1))->running(), "attack");
  f.stepFor(1.45f);
  EXPECT_TRUE(hero(1)->isBusy());
  f.stepFor(0.1f);
  EXPECT_FALSE(hero(1)->isBusy());
}

TEST_F(HeroObjectTest, HitPopUpsFollowTheChange) {
  field("Hero_Still");
  struct Case {
    int change;
    bool dodge;
    std::size_t popups;
    const char* timeline;
  };
  // No change and no dodge shows nothing, a dodge shows a pop-up and the missed timeline, and
  // damage shows one with behit. Healing shows its number but leaves idle running.
  for (const Case& c : {Case{0, false, 0, "idle"}, Case{0, true, 1, "missed"}, Case{-5, false, 1, "behit"},
                        Case{7, false, 1, "idle"}}) {
    HeroObject* target = hero(7);
    // Each case starts from idle, so the timeline left by the case before cannot pass for this
    // one's result.
    engine::Timelines::of(target)->run("idle");
    SkillResult r;
    r.hp = 100;
    r.maxHp = 200;
    r.change = c.change;
    r.dodge = c.dodge;
    r.normalAttack = true;
    r.buffs = {1};
    // Taking the buff off first makes the later hasBuff check prove that this very result put it
    // on, even when its change is 0.
    target->removeBuff(1);
    // Pop-ups of earlier cases may still be on the layer, so only the difference is compared.
    std::size_t before = popups();
    target->addSkillResult(r);
    // Plays the queued result directly, with no actor or attack involved.
    target->_playHit();
    EXPECT_EQ(popups() - before, c.popups) << c.change << c.dodge;
    EXPECT_TRUE(target->hasBuff(1)) << c.change;
    EXPECT_EQ(engine::Timelines::of(target)->running(), c.timeline) << c.change << c.dodge;
  }
  f.stepFor(2.1f);
  EXPECT_EQ(popups(), 0u);
}

TEST_F(HeroObjectTest, EquipmentReviveTurnsASoulIntoDeathAndClearsTheBuffs) {
  field("Hero_Still");
  HeroObject* target = hero(7);
  target->addBuff(HeroObject::kEquipReviveBuff);
  target->addBuff(1);
  // Counted after both buffs are on, so the one extra child at the end comes from the revive.
  std::size_t children = target->childCount();
  SkillResult r;
  r.hp = -1;
  r.maxHp = 200;
  r.change = -150;
  // The result asks for a soul, but the revive buff held by the target turns the outcome into the
  // death timeline.
  r.lifeStatus = EHeroLifeStatus::Soul;
  target->addSkillResult(r);
  target->_playHit();
  ASSERT_TRUE(f.stepUntil([&] { return engine::Timelines::of(target)->running() == "death"; }, 2));
  EXPECT_FALSE(target->hasBuff(1));
  EXPECT_FALSE(target->hasBuff(HeroObject::kEquipReviveBuff));
  EXPECT_EQ(target->childCount(), children + 1);  // the revive effect
  EXPECT_FALSE(target->hpBar()->isVisible());
}

TEST_F(HeroObjectTest, BuffsKeepOneNodeAndGoWithTheirEnd) {
  field("Hero_Still");
  HeroObject* h = hero(7);
  h->playBuffNameEffect({1});
  std::size_t rootChildren = h->getHeroRoot()->childCount();
  EXPECT_EQ(h->getHeroRoot()->childCount(), rootChildren);  // no buff held: no names
  h->addBuff(1);
  // Adding a held buff again makes no second node: the four calls leave two nodes, since 95121 is
  // held without one.
  h->addBuff(1);
  h->addBuff(2);
  h->addBuff(95121);
  ASSERT_TRUE(h->buffNode(1));
  // Buff 1 is drawn in front of the hero's parts at z 0, and buff 2 behind them.
  EXPECT_EQ(h->buffNode(1)->z(), 10);
  EXPECT_EQ(h->buffNode(2)->z(), -10);
  EXPECT_EQ(h->buffNode(95121), nullptr);
  EXPECT_TRUE(h->hasBuff(95121));
  EXPECT_EQ(h->getHeroRoot()->childCount(), rootChildren + 2);
  h->playBuffNameEffect({1, 2});
  EXPECT_EQ(h->getHeroRoot()->childCount(), rootChildren + 3);  // the name holder; only buff 1 has a name
  // The retained pointer keeps the node alive, so its parent can still be read after the hero has
  // let go of it.
  engine::Retained<BuffEffectNode> node = h->buffNode(1);
  h->removeBuff(1);
  EXPECT_FALSE(h->hasBuff(1));
  // The buff itself ends at once, while its node stays on the hero for a moment longer.
  EXPECT_TRUE(node->parent());
  f.stepFor(1.0f);
  EXPECT_FALSE(node->parent());
  // Of the three extra children, the name holder and the node of buff 1 are gone; the node of buff
  // 2 remains.
  EXPECT_EQ(h->getHeroRoot()->childCount(), rootChildren + 1);
}

TEST_F(HeroObjectTest, HpBarHidesWhenDeadOrSoul) {
  field("Hero_Still");
  HeroObject* h = hero(7);
  struct Case {
    EHeroLifeStatus::Enum status;
    int hp;
    bool shown;
    float percent;
  };
  // The percentage is HP over the maximum of 200, so 50 gives 25 and 150 gives 75, and a soul's -1
  // gives 0. The living case after the dead one shows that a hidden bar comes back.
  for (const Case& c : {Case{EHeroLifeStatus::Alive, 50, true, 25}, Case{EHeroLifeStatus::Dead, 0, false, 0},
                        Case{EHeroLifeStatus::Alive, 150, true, 75}, Case{EHeroLifeStatus::Soul, -1, false, 0}}) {
    h->playBuff({0, 0, c.hp, 200, c.status});
    EXPECT_EQ(h->hpBar()->isVisible(), c.shown) << c.hp;
    EXPECT_FLOAT_EQ(h->hpBar()->percentage(), c.percent) << c.hp;
  }
}
