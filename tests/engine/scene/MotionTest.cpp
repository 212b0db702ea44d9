/*
 * Steps the stage by fixed times and checks what motions have done to a node, to the exact end
 * value. A motion given to a node moves only when a frame is stepped, and only while the node is
 * in the running scene, so each test starts a scene first. Counters and the number of running
 * motions show when a motion has ended.
 */
#include "engine/scene/Motion.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameStepper.h"

using namespace engine;
using testing_support::FrameStepper;

namespace {

Node* addToRunningScene(FrameStepper& f) {
  Stage::shared().runFirst(Scene::create());
  f.step();
  Node* n = Node::create();
  Stage::shared().running()->addChild(n);
  return n;
}

}  // namespace

TEST(Motion, SequenceRunsItsStepsInTimeOrderAndEndsExactly) {
  FrameStepper f;
  Node* n = addToRunningScene(f);
  std::vector<std::string> calls;
  n->runMotion(motion::sequence({motion::call([&] { calls.push_back("start"); }),
                                 motion::moveTo(1.0f, Point(100, 50)),
                                 motion::call([&] { calls.push_back("moved"); }),
                                 motion::wait(0.5f),
                                 motion::call([&] { calls.push_back("end"); })}));
  EXPECT_TRUE(calls.empty()) << "first update comes in the next motion phase";
  // A call takes no time, so "start" and the first tenth of the move fall in the same step: 100 *
  // 0.1 = 10.
  f.step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  EXPECT_NEAR(n->position().x, 10, 0.01);
  // The move is now complete at 1.0 s, and the call behind it runs in that same step instead of
  // the next.
  f.step(0.9f);
  EXPECT_EQ(n->position(), Point(100, 50));
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "moved"}));
  // 1.4 of 1.5 seconds have passed, so the wait still holds the sequence open.
  f.step(0.4f);
  EXPECT_EQ(n->runningMotionCount(), 1u);
  f.step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "moved", "end"}));
  EXPECT_EQ(n->runningMotionCount(), 0u);
}

TEST(Motion, TogetherRepeatAndEasesReachExactEndStates) {
  FrameStepper f;
  Node* n = addToRunningScene(f);
  n->runMotion(motion::together({motion::scaleTo(0.5f, 2.0f), motion::easeIn(motion::fadeTo(1.0f, 0), 2),
                                 motion::easeInOut(motion::rotateTo(0.3f, 90), 3)}));
  f.step(0.25f);
  // Half of 0.5 s has passed, so the scale is halfway from 1 to 2.
  EXPECT_NEAR(n->scale(), 1.5f, 1e-4);
  EXPECT_EQ(n->opacity(), 239);  // 255 * (1 - 0.25^2)
  // Six steps of 0.125 bring the time to 1.0 s. The scale and rotation ended earlier and must hold
  // their end values meanwhile.
  f.stepFrames(6, 0.125f);
  EXPECT_FLOAT_EQ(n->scale(), 2.0f);
  EXPECT_EQ(n->opacity(), 0);
  EXPECT_FLOAT_EQ(n->rotation(), 90);

  int count = 0;
  n->runMotion(motion::repeat(motion::sequence({motion::wait(0.2f), motion::call([&] { ++count; })}), 3));
  // Three rounds take 0.6 s; the time left over shows that no fourth one starts.
  f.stepFor(1.0f, 0.05f);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(n->runningMotionCount(), 0u);
}

TEST(Motion, MotionsPauseWithTheirNodeAndCleanupStopsThemWithoutFinishing) {
  FrameStepper f;
  Node* n = addToRunningScene(f);
  // Keeps the node alive while no parent holds it.
  Retained<Node> keep = n;
  n->runMotion(motion::moveBy(1.0f, Point(10, 0)));
  f.step(0.5f);
  // Passing false keeps the motion but pauses it, so the next half second doesn't count and 0.25 s
  // more gives 7.5.
  n->removeFromParent(false);
  f.step(0.5f);
  EXPECT_NEAR(n->position().x, 5, 1e-4) << "paused off screen";
  Stage::shared().running()->addChild(n);
  f.step(0.25f);
  EXPECT_NEAR(n->position().x, 7.5f, 1e-4);
  // Passing true drops the motion where it stands: x stays 7.5 and doesn't jump to 10.
  n->removeFromParent(true);
  EXPECT_EQ(n->runningMotionCount(), 0u);
  EXPECT_NEAR(n->position().x, 7.5f, 1e-4);
}

TEST(Motion, StopByTagForeverAndRemoveSelf) {
  FrameStepper f;
  Node* n = addToRunningScene(f);
  Motion* spin = motion::forever(motion::rotateBy(1.0f, 360));
  spin->setTag(7);
  n->runMotion(spin);
  // Well past the one second of a single turn, so the motion must have started again.
  f.stepFor(2.5f, 0.5f);
  EXPECT_EQ(n->runningMotionCount(), 1u);
  n->stopMotionByTag(7);
  EXPECT_EQ(n->runningMotionCount(), 0u);

  Scene* scene = Stage::shared().running();
  Node* child = Node::create();
  scene->addChild(child);
  child->runMotion(motion::sequence({motion::wait(0.1f), motion::removeSelf()}));
  f.step(0.2f);
  // The one child left is n, still in the scene from the first half of the test.
  EXPECT_EQ(scene->childCount(), 1u);
}

TEST(Motion, ProgressDrivesAPercentageHolder) {
  // The motion reaches its value through the PercentageHolder interface, which the node has to
  // implement besides being a Node.
  struct Bar : Node, PercentageHolder {
    float value = 0;
    float percentage() const override { return value; }
    void setPercentage(float p) override { value = p; }
  };
  FrameStepper f;
  Stage::shared().runFirst(Scene::create());
  f.step();
  Bar* bar = new Bar();
  // Hands over the reference that new gave; from addChild on, the scene keeps the bar alive.
  bar->autorelease();
  Stage::shared().running()->addChild(bar);
  bar->runMotion(motion::progressFromTo(1.0f, 20, 80));
  f.step(0.5f);
  // 20 + (80 - 20) * 0.5 = 50.
  EXPECT_NEAR(bar->value, 50, 1e-3);
  f.step(0.5f);
  EXPECT_FLOAT_EQ(bar->value, 80);
}
