/*
 * Drives the shared stage frame by frame and checks which scene is running, which is on top and in
 * what order lifecycle events arrive. Calls such as replace, push and pop change the stack, while
 * the running scene changes in a later frame, so tests look both before and after a step. Many
 * cases clear the journal once their set-up is done, leaving only the events under test. The last
 * cases cover the view's design size and the counting of app start-ups.
 */
#include "engine/scene/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/FrameStepper.h"

using engine::App;
using engine::AppLifecycle;
using engine::FadeTransition;
using engine::PageTurnTransition;
using engine::Scene;
using engine::View;
using testing_support::FrameStepper;
using Journal = std::vector<std::string>;

// The journal the scenes record into, and the stage ended while it is there to record the last exits.
class Stage : public ::testing::Test {
 protected:
  // TearDown runs before the fixture's members are destroyed, so j is still valid for scenes that
  // exit here. The stage is a singleton and outlives the test object.
  void TearDown() override { engine::Stage::shared().end(); }
  Journal j;
};

TEST_F(Stage, NoRunningSceneBeforeTheFirstFrame) {
  engine::Stage& stage = engine::Stage::shared();
  stage.runFirst(RecordingScene::make(&j, "logo"));
  // The scene is on the stack at once, but it neither counts as running nor gets any event until a
  // frame has run.
  EXPECT_EQ(stage.running(), nullptr);
  EXPECT_NE(stage.top(), nullptr);
  EXPECT_TRUE(j.empty());
  FrameStepper().step();
  EXPECT_EQ(stage.running(), stage.top());
  EXPECT_EQ(j, (Journal{"logo:enter", "logo:entered"}));
}

TEST_F(Stage, ReplaceTakesEffectAtTheNextFrame) {
  FrameStepper f;
  engine::Stage& stage = engine::Stage::shared();
  stage.runFirst(RecordingScene::make(&j, "a"));
  f.step();
  j.clear();
  Scene* b = RecordingScene::make(&j, "b");
  stage.replace(b);
  EXPECT_EQ(stage.top(), b);
  // Until the next step the stack and the screen disagree: b is on top while a still runs.
  EXPECT_NE(stage.running(), b);
  f.step();
  EXPECT_EQ(stage.running(), b);
  EXPECT_EQ(j, (Journal{"a:exitStart", "a:exit", "a:cleanup", "b:enter", "b:entered"}));
  EXPECT_EQ(stage.depth(), 1u);
}

TEST_F(Stage, PushKeepsTheCoveredSceneAndPopEntersItAgain) {
  FrameStepper f;
  engine::Stage& stage = engine::Stage::shared();
  auto* a = RecordingScene::make(&j, "a");
  stage.runFirst(a);
  f.step();
  int fired = 0;
  // An interval of 0 fires once per frame, so fired counts the frames in which a's timers were
  // active.
  a->every("tick", 0, [&](float) { ++fired; });
  f.step();
  EXPECT_EQ(fired, 1);
  stage.push(RecordingScene::make(&j, "b"));
  f.step();  // a's timer ran in this frame's timer phase, before the swap
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(stage.beneathTop(), a);
  f.stepFrames(3);
  EXPECT_EQ(fired, 2) << "a covered scene's timers are paused";
  j.clear();
  stage.pop();
  f.step();
  EXPECT_EQ(stage.running(), a);
  // b is cleaned up because it leaves the stack for good. The earlier push only covered a, so a
  // comes back with its timer still registered and just enters again.
  EXPECT_EQ(j, (Journal{"b:exitStart", "b:exit", "b:cleanup", "a:enter", "a:entered"}));
  f.step();
  EXPECT_EQ(fired, 3) << "timers resume when the scene enters again";
}

TEST_F(Stage, PopToRootCleansTheDroppedScenesAtOnce) {
  FrameStepper f;
  engine::Stage& stage = engine::Stage::shared();
  stage.runFirst(RecordingScene::make(&j, "root"));
  stage.push(RecordingScene::make(&j, "mid"));
  f.step();
  stage.push(RecordingScene::make(&j, "top"));
  f.step();
  j.clear();
  stage.popToRoot();
  // mid is off screen, so it is cleaned up inside the call with no exit events. top is still
  // running and must wait for the swap in the next frame.
  EXPECT_EQ(j, (Journal{"mid:cleanup"}));
  f.step();
  EXPECT_EQ(j, (Journal{"mid:cleanup", "top:exitStart", "top:exit", "top:cleanup", "root:enter", "root:entered"}));
}

TEST_F(Stage, FadeTransitionEndsWithTheIncomingSceneRunningAndTheOutgoingExited) {
  FrameStepper f;
  engine::Stage& stage = engine::Stage::shared();
  stage.runFirst(RecordingScene::make(&j, "a"));
  f.step();
  j.clear();
  auto* b = RecordingScene::make(&j, "b");
  auto* fade = FadeTransition::create(0.66f, b);
  stage.replace(fade);
  f.step();
  EXPECT_EQ(stage.running(), fade);
  // When the fade starts, both scenes are in play: a has only begun to leave, and b has entered
  // but stays hidden for the first half.
  EXPECT_EQ(j, (Journal{"a:exitStart", "b:enter"}));
  EXPECT_FALSE(b->isVisible());
  // Half of 0.66 s is 0.33 s, so 0.4 s lands in the second half. The further 0.3 s makes at least
  // 0.7 s and passes the end, where the fade gives its place on the stack to b.
  f.stepFor(0.4f);
  EXPECT_TRUE(fade->isInShown()) << "fade switches at half time";
  f.stepFor(0.3f);
  EXPECT_EQ(stage.running(), b);
  EXPECT_EQ(stage.top(), b);
  // The outgoing scene exits and is cleaned up before the incoming one hears that its transition
  // has finished.
  EXPECT_EQ(j, (Journal{"a:exitStart", "b:enter", "a:exit", "a:cleanup", "b:entered"}));
  EXPECT_TRUE(b->isVisible());
}

// A fade replaced by another before it hands over: it goes on as the new fade's outgoing scene and may finish
// there, off the stack, with no slot to hand its scene to; that scene leaves with it.
TEST_F(Stage, AFadeReplacedMidwayTakesItsSceneAlongWhenItLeaves) {
  FrameStepper f;
  engine::Stage& stage = engine::Stage::shared();
  stage.runFirst(RecordingScene::make(&j, "login"));
  f.step();
  engine::Retained<Scene> hub(RecordingScene::make(&j, "hub"));  // kept past its fade, as the game's screens may be
  stage.replace(FadeTransition::create(0.3f, hub.get()));
  // At 0.1 s the first fade is still under way. Its remaining 0.2 s fit inside the second fade's
  // 0.6 s, so it can finish while it is itself the outgoing scene.
  f.stepFor(0.1f);
  auto* again = RecordingScene::make(&j, "login2");
  stage.replace(FadeTransition::create(0.6f, again));
  f.stepFor(1.0f);
  EXPECT_EQ(stage.running(), again);
  EXPECT_FALSE(hub->isRunning()) << "the scene of the dropped fade exits";
  EXPECT_NE(std::find(j.begin(), j.end(), "hub:cleanup"), j.end());
  EXPECT_TRUE(again->isRunning());
}

TEST_F(Stage, ATransitionReplacedBeforeItEndsTakesBothOfItsScenesWithIt) {
  FrameStepper f;
  engine::Stage& stage = engine::Stage::shared();
  engine::Retained<Scene> a = RecordingScene::make(&j, "a");
  stage.runFirst(a.get());
  f.step();
  // The handles keep a and b alive after the stage drops them, so isRunning() can still be asked
  // at the end.
  engine::Retained<Scene> b = RecordingScene::make(&j, "b");
  stage.replace(FadeTransition::create(1.0f, b.get()));
  f.step();
  j.clear();
  stage.replace(RecordingScene::make(&j, "c"));
  f.step();
  EXPECT_FALSE(a->isRunning()) << "the scene the fade was leaving";
  EXPECT_FALSE(b->isRunning());
  // Both scenes exit before either is cleaned up, the incoming b ahead of the outgoing a. There is
  // no a:exitStart because that event came when the fade began, before the journal was cleared.
  EXPECT_EQ(j, (Journal{"b:exit", "a:exit", "b:cleanup", "a:cleanup", "c:enter", "c:entered"}));
}

TEST_F(Stage, PopWithATransitionAroundTheSceneBeneath) {
  FrameStepper f;
  engine::Stage& stage = engine::Stage::shared();
  auto* a = RecordingScene::make(&j, "a");
  stage.runFirst(a);
  stage.push(RecordingScene::make(&j, "b"));
  f.step();
  j.clear();
  // The function receives the scene that will be uncovered and returns the transition to show in
  // its place. After 0.6 s the 0.5 s page turn is over and a itself holds the one remaining slot.
  stage.pop([](Scene* beneath) { return PageTurnTransition::create(0.5f, beneath, true); });
  f.stepFor(0.6f);
  EXPECT_EQ(stage.running(), a);
  EXPECT_EQ(stage.depth(), 1u);
  EXPECT_EQ(j, (Journal{"b:exitStart", "a:enter", "b:exit", "b:cleanup", "a:entered"}));
}

TEST_F(Stage, StoppedFramesRunOnlyTheQueueAndThePool) {
  FrameStepper f;
  engine::Stage& stage = engine::Stage::shared();
  stage.runFirst(Scene::create());
  f.step();
  int fired = 0;
  stage.running()->every("t", 0, [&](float) { ++fired; });
  stage.stopFrames();
  // The timer would fire on each of these steps if frames were running. The count of 1 after
  // startFrames() shows that the three missed ticks are not made up later.
  f.stepFrames(3);
  EXPECT_EQ(fired, 0);
  stage.startFrames();
  f.step();
  EXPECT_EQ(fired, 1);
}

TEST(View, FixedWidthPolicy) {
  View& v = View::shared();
  v.setFrameSize(720, 1280);
  v.setDesignFixedWidth(640, 960);
  EXPECT_FLOAT_EQ(v.windowSize().width, 640);
  // The width is pinned to 640, so the scale is 720 / 640 = 1.125 and the height follows from the
  // frame: 1280 / 1.125 = 1137.78. The 960 passed in does not set the height.
  EXPECT_NEAR(v.windowSize().height, 1137.78f, 0.01f);
  EXPECT_FLOAT_EQ(v.scaleX(), 1.125f);
}

TEST(App, FirstStartupLaunchesLaterOnesCountReloads) {
  struct L : AppLifecycle {
    int launched = 0, bg = 0, fg = 0;
    void onLaunched() override { ++launched; }
    void onEnteredBackground() override { ++bg; }
    void onEnteringForeground() override { ++fg; }
  } l;
  App& app = App::shared();
  app.setLifecycle(&l);
  app.startup();
  // Only the first startup() reports a launch. The second leaves launched at 1 and raises the
  // count of graphics reloads to 1.
  app.startup();
  app.enterBackground();
  app.enterForeground();
  EXPECT_EQ(l.launched, 1);
  EXPECT_EQ(app.graphicsReloads(), 1);
  EXPECT_EQ(l.bg, 1);
  EXPECT_EQ(l.fg, 1);
  // l is a local object, so the app singleton has to let go of it before the test returns.
  app.setLifecycle(nullptr);
}
