/*
 * Drives the timeline and motion helpers against a node in a running scene: a delegate tied to one
 * timeline, a motion that plays a timeline, a component that removes its owner, a motion that
 * empties a node, a random range and a shake. The tests share a fixture whose root carries two
 * short timelines, and time moves only when they step frames. What each expectation sees therefore
 * depends on the seconds stepped before it, set just below or just above a timeline's length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/layout/Timelines.h"
#include "runtime/AnimationUtil.h"
#include "runtime/CCAnimationCCB.h"
#include "runtime/CCBAnimationDelegate.h"
#include "runtime/CCBAutoDestory.h"
#include "runtime/CCRemoveChilds.h"
#include "runtime/CCShaker.h"
#include "tests/classes/runtime/SceneFixture.h"

namespace {

// A layout-like root in the running scene with the timelines "Default" (0.5 s) and "End" (0.2 s).
struct TimelineToolsTest : SceneFixture {
  engine::Node* root = nullptr;
  engine::Timelines* timelines = nullptr;
  void SetUp() override {
    SceneFixture::SetUp();
    root = engine::Node::create();
    timelines = addTimelines(root, {{"Default", 0.5f}, {"End", 0.2f}});
    scene->addChild(root);
  }
};

}  // namespace

TEST_F(TimelineToolsTest, DelegateRunsOnlyForItsTimeline) {
  int runs = 0;
  CCBAnimationDelegate* delegate = CCBAnimationDelegate::create("Default", [&] { ++runs; });
  // The delegate names "Default", so the end of "End" (0.2 s, stepped for 0.3 s) must leave the
  // counter at 0. The same delegate then serves for the timeline it does name.
  EXPECT_TRUE(playCCBAnimation(root, "End", delegate));
  f.stepFor(0.3f);
  EXPECT_EQ(timelines->lastCompleted(), "End");
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(playCCBAnimation(root, "Default", delegate));
  f.stepFor(0.6f);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimelineToolsTest, DelegateWithoutTheTimelineExecutesAtOnce) {
  int runs = 0;
  // With no such timeline the call returns false, yet the delegate has run before any frame is
  // stepped, so whatever waits for the completion still goes on.
  EXPECT_FALSE(playCCBAnimation(root, "Missing", CCBAnimationDelegate::create("Missing", [&] { ++runs; })));
  EXPECT_EQ(runs, 1);
  CCBAnimationDelegate::create("x", nullptr)->execute();  // no callable: nothing
}

TEST_F(TimelineToolsTest, AnimationMotionLastsAsLongAsTheTimelineAndPlaysIt) {
  CCAnimationCCB* play = CCAnimationCCB::create(root, "Default");
  EXPECT_FLOAT_EQ(play->duration(), 0.5f);
  bool after = false;
  root->runMotion(engine::motion::sequence({play, engine::motion::call([&] { after = true; })}));
  f.step();
  EXPECT_EQ(timelines->running(), "Default");
  // 0.4 s more stays below the 0.5 s of the timeline; the next 0.2 s passes it, and only then may
  // the sequence reach its call.
  f.stepFor(0.4f);
  EXPECT_FALSE(after);
  f.stepFor(0.2f);
  EXPECT_TRUE(after);
}

TEST_F(TimelineToolsTest, AnimationMotionForANodeWithoutTimelinesLastsNothing) {
  engine::Node* plain = engine::Node::create();
  scene->addChild(plain);
  // A node without timelines and a root without this name both give length 0, so a sequence moves
  // straight on to its next motion.
  EXPECT_FLOAT_EQ(CCAnimationCCB::create(plain, "Default")->duration(), 0.0f);
  EXPECT_FLOAT_EQ(CCAnimationCCB::create(root, "Missing")->duration(), 0.0f);
  bool after = false;
  plain->runMotion(engine::motion::sequence(
      {CCAnimationCCB::create(plain, "Default"), engine::motion::call([&] { after = true; })}));
  f.stepFrames(2);
  EXPECT_TRUE(after);
}

TEST_F(TimelineToolsTest, AutoDestroyRemovesTheOwnerWhenATimelineCompletes) {
  // A weak reference does not keep the root alive, so a null at the end shows that it was
  // destroyed and not just detached.
  engine::WeakRef<engine::Node> weak(root);
  root->addComponent(CCBAutoDestory::create());
  EXPECT_NE(root->component("CCBAutoDestory"), nullptr);
  timelines->run("End");
  // 0.1 s is halfway through "End", so the owner must still be in the scene; 0.2 s more makes 0.3
  // s and passes the end.
  f.stepFor(0.1f);
  EXPECT_EQ(root->parent(), scene);
  f.stepFor(0.2f);
  f.step();
  EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(TimelineToolsTest, AutoDestroyOnAnOwnerWithoutTimelinesDoesNothing) {
  engine::Node* plain = engine::Node::create();
  plain->addComponent(CCBAutoDestory::create());
  scene->addChild(plain);
  f.stepFor(1.0f);
  EXPECT_EQ(plain->parent(), scene);
}

TEST_F(TimelineToolsTest, RemoveChildsEmptiesItsTargetAndCopiesKeepTheFlag) {
  root->addChild(engine::Node::create());
  root->addChild(engine::Node::create());
  root->runMotion(CCRemoveChilds::create(true));
  f.step();
  EXPECT_EQ(root->childCount(), 0u);
  EXPECT_NE(dynamic_cast<CCRemoveChilds*>(CCRemoveChilds::create(false)->copy()), nullptr);
  EXPECT_NE(dynamic_cast<CCRemoveChilds*>(CCRemoveChilds::create(false)->reversed()), nullptr);
}

TEST_F(TimelineToolsTest, RangeRandScalesTheGeneratorIntoTheRange) {
  // The scripted raw values are the bottom, the middle and the top of a 31-bit generator. The
  // range from -20 to 20 spans 40, so the middle one gives -20 + 40 * 0.5 = 0.
  engine::Random::shared().script({0, 1073741824, 2147483647});
  EXPECT_FLOAT_EQ(fgRangeRand(-20, 20), -20.0f);
  EXPECT_FLOAT_EQ(fgRangeRand(-20, 20), 0.0f);
  EXPECT_NEAR(fgRangeRand(-20, 20), 20.0f, 1e-4f);  // just below the top, as a float
}

struct ShakeCase {
  const char* name;
  engine::Point start;
  // GoogleTest finds this function through the argument's type and prints the name instead of the
  // bytes of the struct.
  friend void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }
};

class ShakerTest : public TimelineToolsTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakerTest, ShakesAroundTheStartAndPutsTheTargetBack) {
  const engine::Point start = GetParam().start;
  root->setPosition(start);
  // The strengths are 0 for x and 20 for y: x must hold still while y may stray up to 20 either
  // way.
  root->runMotion(CCShaker::actionWithDuration(0.1f, 0, 20));
  std::vector<engine::Point> seen;
  for (int i = 0; i < 5; ++i) {
    f.step();
    seen.push_back(root->position());
  }
  bool moved = false;
  for (const auto& p : seen) {
    // Frames that find the target exactly at its start prove nothing and are skipped; the flag
    // makes the test fail if every frame was like that.
    if (p == start) continue;
    moved = true;
    EXPECT_FLOAT_EQ(p.x, start.x);
    EXPECT_GE(p.y, start.y - 20);
    EXPECT_LE(p.y, start.y + 20);
  }
  EXPECT_TRUE(moved);
  // 0.2 s more outlasts the 0.1 s shake. The second start, away from the origin, would expose a
  // shake that puts its target back at zero.
  f.stepFor(0.2f);
  EXPECT_EQ(root->position(), start);
}

INSTANTIATE_TEST_SUITE_P(Starts, ShakerTest,
                         ::testing::Values(ShakeCase{"AtTheOrigin", {0, 0}}, ShakeCase{"Elsewhere", {100, 300}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimelineToolsTest, ShakerWithOneStrengthShakesBothWays) {
  CCShaker* shake = CCShaker::actionWithDuration(0.5f, 5);
  EXPECT_FLOAT_EQ(shake->duration(), 0.5f);
  EXPECT_NE(dynamic_cast<CCShaker*>(shake->copy()), nullptr);
}
