#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Clock.h"
#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Timers.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/FrameStepper.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::FrameStepper;

namespace {

// Takes the fixture timeline's "hit" call key.
class CallOwner : public RefCounted, public ActionBinder {
 public:
  CallHandler bindTimelineCall(RefCounted*, const std::string& name) override {
    if (name != "hit") return {};
    return [this] { ++hits; };
  }
  int hits = 0;
};

// The step (of 50 ms) in which each of a call key, a `once` delay and a move, all 0.77 s of game time,
// first happens.
struct Arrivals {
  int callKey = 0, delay = 0, move = 0;
  std::int64_t wallMs = 0, monotonicMs = 0;
};

Arrivals arrivalsAt(float timeScale) {
  FixtureResources resources("engine/scene");
  FrameStepper frames;
  Stage::shared().runFirst(Scene::create());
  frames.step();
  Timers::shared().setTimeScale(timeScale);

  Retained<CallOwner> owner(new CallOwner());
  owner->release();
  Node* root = LayoutReader().read("CCB/Speed", owner.get());
  EXPECT_NE(root, nullptr);
  if (!root) return {};
  Stage::shared().running()->addChild(root);
  Timelines::of(root)->run("Attack");
  bool delayed = false;
  root->after("delay", 0.77f, [&](float) { delayed = true; });
  Node* mover = Node::create();
  root->addChild(mover);
  mover->runMotion(motion::moveTo(0.77f, Point(100, 0)));

  Arrivals a;
  const std::int64_t wallStart = Clock::wallMs(), monotonicStart = Clock::monotonicMs();
  for (int step = 1; step <= 40; ++step) {
    frames.step(0.05f);
    if (!a.callKey && owner->hits) a.callKey = step;
    if (!a.delay && delayed) a.delay = step;
    if (!a.move && mover->position() == Point(100, 0)) a.move = step;
  }
  a.wallMs = Clock::wallMs() - wallStart;
  a.monotonicMs = Clock::monotonicMs() - monotonicStart;
  Timers::shared().setTimeScale(1);
  return a;
}

}  // namespace

struct SpeedCase {
  float scale;
  int step;  // the first step whose scaled time reaches 0.77 s
};

class TimeScale : public ::testing::TestWithParam<SpeedCase> {};

// Battle speed: at 2.8 scaled game time runs 2.8 times as fast, while the clock keeps wall time.
TEST_P(TimeScale, CallKeysDelaysAndMovesComeSoonerWhileTheClockKeepsWallTime) {
  const SpeedCase& c = GetParam();
  Arrivals a = arrivalsAt(c.scale);
  EXPECT_EQ(a.callKey, c.step);
  EXPECT_EQ(a.delay, c.step);
  EXPECT_EQ(a.move, c.step);
  EXPECT_EQ(a.wallMs, 40 * 50);
  EXPECT_EQ(a.monotonicMs, 40 * 50);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TimeScale, ::testing::Values(SpeedCase{1.0f, 16}, SpeedCase{2.8f, 6}));
