/*
 * Checks when timers fire, in what order, and how long they keep their target alive. Some cases
 * schedule on the Timers singleton with a bare counted object; others go through a node of the
 * running scene, whose timers also pause and resume with the node. Time moves only through the
 * FrameStepper, so the expected counts follow from the step sizes.
 */
#include "engine/scene/Timers.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameStepper.h"

using namespace engine;
using testing_support::FrameStepper;

namespace {

// Reports its own destruction through the flag, which must outlive the object.
struct Target : RefCounted {
  explicit Target(bool* f) : gone(f) {}
  ~Target() override { *gone = true; }
  bool* gone;
};

// The step is needed because the stage has no running scene before its first frame, and a node's
// timers stay paused until it is running.
Scene* runningScene(FrameStepper& f) {
  Stage::shared().runFirst(Scene::create());
  f.step();
  return Stage::shared().running();
}

}  // namespace

TEST(Timers, ScheduledTargetIsRetainedUntilItsLastTimerGoes) {
  FrameStepper f;
  bool gone = false;
  auto* t = new Target(&gone);
  Timers::shared().once(t, "k", 0.5f, [](float) {});
  // From here the timer holds the only reference. It fires once at 0.5 s, and dropping it destroys
  // the target within the 0.6 s that follow.
  t->release();
  EXPECT_FALSE(gone);
  f.stepFor(0.6f);
  EXPECT_TRUE(gone);
}

TEST(Timers, RepeatDelayIntervalAndCatchUp) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float runFor;  // in 0.1 s ticks
    int expectedRuns;
  };
  // Repeat counts the runs after the first, so 2 gives three. A delay replaces the first interval:
  // 0.5 s and then 1 s steps fire at 0.5, 1.5 and 2.5 s, three runs within 2.6 s.
  const Case cases[] = {
      {"every tick", 0, Timers::kForever, 0, 1.0f, 10},
      {"one second interval over 2.5 s", 1, Timers::kForever, 0, 2.5f, 2},
      {"repeat 2 is three runs", 0.2f, 2, 0, 5, 3},
      {"delay first, then interval", 1, Timers::kForever, 0.5f, 2.6f, 3},
  };
  for (const auto& c : cases) {
    FrameStepper f;
    bool gone = false;
    auto* t = new Target(&gone);
    int runs = 0;
    Timers::shared().schedule(t, "k", c.interval, [&](float) { ++runs; }, c.repeat, c.delay);
    f.stepFor(c.runFor, 0.1f);
    EXPECT_EQ(runs, c.expectedRuns) << c.name;
    // The callback refers to this round's runs, so an endless timer must be gone before the round
    // ends.
    Timers::shared().cancelAll(t);
    t->release();
  }
  // A big step catches up once per whole interval.
  FrameStepper f;
  bool gone = false;
  auto* t = new Target(&gone);
  std::vector<float> args;
  Timers::shared().schedule(t, "k", 0.5f, [&](float dt) { args.push_back(dt); });
  // 1.6 s holds three whole intervals of 0.5 s, with 0.1 s left over. Each call receives the
  // interval as its argument, not the length of the frame.
  f.step(1.6f);
  EXPECT_EQ(args, (std::vector<float>{0.5f, 0.5f, 0.5f}));
  Timers::shared().cancelAll(t);
  t->release();
}

TEST(Timers, ATimerAddedDuringATickFiresOnTheNextTickAtTheEarliest) {
  FrameStepper f;
  Node* n = runningScene(f);
  std::vector<std::string> order;
  n->everyFrame("first", [&](float) {
    order.push_back("first");
    if (!n->hasTimer("late")) n->everyFrame("late", [&](float) { order.push_back("late"); });
    // A timer may cancel itself from its own callback. "first" therefore runs in one tick only,
    // and "late" has its first run in the tick after.
    n->cancelTimer("first");
  });
  f.step();
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  f.step();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST(Timers, EveryFrameTimersRunByPriorityThenRegistrationBeforeIntervalTimers) {
  FrameStepper f;
  Node* n = runningScene(f);
  std::vector<std::string> order;
  n->every("interval", 0, [&](float) { order.push_back("interval"); });
  // Lower priorities run first, and the two timers at 5 keep their order of registration. The
  // interval timer comes last although it was registered first.
  n->everyFrame("b", [&](float) { order.push_back("b"); }, 5);
  n->everyFrame("a", [&](float) { order.push_back("a"); }, -1);
  n->everyFrame("c", [&](float) { order.push_back("c"); }, 5);
  f.step();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "interval"}));
}

TEST(Timers, NodeTimersArePausedWhileTheNodeIsOffScreenAndGoAtCleanup) {
  FrameStepper f;
  Node* scene = runningScene(f);
  // The handle keeps the child alive while it has no parent.
  Retained<Node> child = Node::create();
  int runs = 0;
  child->every("k", 0, [&](float) { ++runs; });
  f.stepFrames(2);
  EXPECT_EQ(runs, 0) << "not running yet";
  scene->addChild(child.get());
  f.stepFrames(2);
  EXPECT_EQ(runs, 2);
  // Passing false detaches the node without cleanup, so its timer is only paused; passing true
  // further down removes the timer as well.
  child->removeFromParent(false);
  f.stepFrames(2);
  EXPECT_EQ(runs, 2) << "paused off screen";
  scene->addChild(child.get());
  f.step();
  EXPECT_EQ(runs, 3);
  child->removeFromParent(true);
  EXPECT_FALSE(child->hasTimer("k"));
}

TEST(Timers, CancelledTimerIsNeverCalledAgainAndTimeScaleApplies) {
  FrameStepper f;
  Node* n = runningScene(f);
  int a = 0;
  n->everyFrame("a", [&](float) { ++a; });
  // Priority -10 puts this ahead of "a" in the same tick, so "a" is cancelled before its first
  // turn.
  n->everyFrame("killer", [&](float) { n->cancelTimer("a"); }, -10);
  f.step();
  EXPECT_EQ(a, 0);
  n->cancelTimer("killer");
  float got = 0;
  Timers::shared().setTimeScale(2);
  n->everyFrame("dt", [&](float dt) { got = dt; });
  f.step(0.1f);
  EXPECT_FLOAT_EQ(got, 0.2f);
  // The scale belongs to the shared timers, so it is put back to 1 for the tests that follow. At
  // 2, the 0.1 s step arrived as 0.2 s.
  Timers::shared().setTimeScale(1);
}
