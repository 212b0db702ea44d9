/*
 * Plays the timelines read from a layout fixture and checks when keys apply, in what order calls
 * and completions are reported, and which references are held or dropped. Each test begins with an
 * empty scene running and the loaded root outside it, so time reaches the timelines only after
 * show() adds the root. Call keys, completions and callbacks leave entries in one shared journal,
 * which is how their order is compared.
 */
#include "engine/layout/Timelines.h"

#include <gtest/gtest.h>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Stage.h"
#include "tests/engine/layout/LayoutTestKinds.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace layout_test;
using testing_support::FixtureResources;
using testing_support::FrameStepper;
using testing_support::LogCapture;

namespace {

// Reads the timelines fixture; the scene it may be put in runs.
class TimelinesTest : public ::testing::Test {
 protected:
  // The kinds are registered before the read because the root has to come back as a TestPanel for
  // the cast to succeed. The journal is cleared last, so a test sees only what happened after
  // loading.
  void SetUp() override {
    registerTestKinds();
    Stage::shared().runFirst(Scene::create());
    frames.step();
    root = dynamic_cast<TestPanel*>(LayoutReader().read("CCB/Timelines"));
    ASSERT_NE(root.get(), nullptr) << log.dump();
    timelines = Timelines::of(root.get());
    ASSERT_NE(timelines, nullptr);
    panel = root->childByTag(1);
    journal().clear();
  }
  void show() { Stage::shared().running()->addChild(root.get()); }
  Retained<TestListener> listener() {
    Retained<TestListener> l(new TestListener());
    // Drops the reference that new gave, leaving the returned handle as the only owner; the
    // reference counts compared in the tests rely on this.
    l->release();
    return l;
  }

  FixtureResources resources{"engine/layout"};
  FrameStepper frames;
  LogCapture log;
  Retained<TestPanel> root;
  // Neither this nor panel is retained here; both belong to the root's tree and must not be used
  // once the root is gone.
  Timelines* timelines = nullptr;
  Node* panel = nullptr;
};

}  // namespace

TEST_F(TimelinesTest, AutoplayStartsAfterTheRootHookAndAdvancesOnceTheRootRuns) {
  EXPECT_TRUE(root->hadTimelinesInHook) << "the root's hook sees its timelines";
  EXPECT_EQ(root->runningInHook, "") << "autoplay starts after the hook";
  EXPECT_EQ(timelines->running(), "Begin");
  EXPECT_FLOAT_EQ(panel->scale(), 0.3f) << "the first key applies at start";
  // One second is longer than the whole 0.4 s of Begin, so it would have completed by now if it
  // advanced off the scene.
  frames.stepFor(1);
  EXPECT_EQ(timelines->running(), "Begin") << "nothing advances before the root runs";
  EXPECT_TRUE(root->calls.empty());
  show();
  // This is halfway through Begin: the early call key has fired, while the scale still holds its
  // first value of 0.3 and has not moved toward the final 1.
  frames.stepFor(0.2f);
  EXPECT_EQ(root->calls, std::vector<std::string>{"onEarly"});
  EXPECT_FLOAT_EQ(panel->scale(), 0.3f) << "nothing between the first and the last key";
}

TEST_F(TimelinesTest, ATimelineChainsToItsNextAfterCallKeysInTimeThenFileOrder) {
  EXPECT_EQ(timelines->duration("Begin"), 0.4f);
  EXPECT_EQ(timelines->duration("Nope"), 0.0f);
  Retained<TestListener> l = listener();
  timelines->setListener(l.get());
  show();
  // Passes the end at 0.4 s, so Begin has completed and Idle has already taken over.
  frames.stepFor(0.5f);
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"call onEarly", "call onOpened", "call onOpenedToo", "completed Begin"}));
  EXPECT_EQ(timelines->running(), "Idle");
  EXPECT_EQ(timelines->lastCompleted(), "Begin");
  EXPECT_FLOAT_EQ(panel->scale(), 1);
  EXPECT_EQ(panel->position(), Point(320, 480));
  frames.stepFor(2.05f);
  EXPECT_EQ(l->completed, (std::vector<std::string>{"Begin", "Idle", "Idle"})) << "Idle chains to itself";
  EXPECT_EQ(timelines->running(), "Idle");
}

TEST_F(TimelinesTest, TheCompletionDelegateThenTheCallbackAreToldWhichTimelineCompleted) {
  Retained<TestListener> l = listener();
  Retained<Node> target = Node::create();
  int targetRefs = target->refCount();
  timelines->setListener(l.get());
  // The callback reads lastCompleted(), so the name must already be updated when the callback is
  // made.
  timelines->setCompletedCallback(target.get(),
                                  [this] { journal().push_back("callback " + timelines->lastCompleted()); });
  EXPECT_EQ(target->refCount(), targetRefs + 1) << "the callback's target is retained";
  // Replaces the autoplayed Begin while the root is still off the scene, so nothing can be
  // reported until show().
  timelines->run("End");
  EXPECT_TRUE(journal().empty()) << "never reported inside run";
  show();
  frames.stepFor(0.3f);
  EXPECT_EQ(journal(), (std::vector<std::string>{"completed End", "callback End"}));
  // End chains to nothing, so running() turns empty while lastCompleted() keeps the name.
  EXPECT_EQ(timelines->running(), "");
  EXPECT_FALSE(panel->isVisible()) << "the last key applies at completion";

  Retained<TestListener> other = listener();
  int refs = l->refCount();
  timelines->setListener(other.get());
  EXPECT_EQ(l->refCount(), refs - 1) << "a replaced listener is released";
}

TEST_F(TimelinesTest, ATimelineIsPausedWhileItsRootIsOffScreen) {
  show();
  timelines->run("End");
  Stage::shared().push(Scene::create());
  frames.step();
  ASSERT_FALSE(root->isRunning());
  // A full second would finish End if it still advanced, since 0.3 s is enough once the scene is
  // back.
  frames.stepFor(1);
  EXPECT_EQ(timelines->running(), "End") << "paused while its scene is covered";
  Stage::shared().pop();
  frames.stepFor(0.3f);
  EXPECT_EQ(timelines->lastCompleted(), "End");
}

TEST_F(TimelinesTest, RunReplacesWithoutAReportAndUnknownNamesAreIgnored) {
  Retained<TestListener> l = listener();
  timelines->setListener(l.get());
  show();
  frames.step();
  // Cutting Begin short applies its last property keys but skips its call keys, which is why
  // root->calls is still empty at the end.
  timelines->run("End");
  EXPECT_FLOAT_EQ(panel->scale(), 1) << "the replaced timeline's last keys apply";
  EXPECT_TRUE(panel->isVisible());
  timelines->run("Nope");
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", "no timeline \"Nope\""));
  EXPECT_EQ(timelines->running(), "End");
  timelines->stop();
  frames.stepFor(1);
  EXPECT_EQ(timelines->running(), "");
  EXPECT_TRUE(l->completed.empty()) << "neither replacing nor stopping reports a completion";
  EXPECT_TRUE(root->calls.empty());
}

TEST_F(TimelinesTest, CleanupOfTheRootDropsTheListenerAndTheCallbackButKeepsTheTimelines) {
  Retained<TestListener> l = listener();
  Retained<Node> target = Node::create();
  // Both counts are taken before the timelines add their references, so equality later means those
  // were given back.
  int listenerRefs = l->refCount(), targetRefs = target->refCount();
  timelines->setListener(l.get());
  timelines->setCompletedCallback(target.get(), [] {});
  show();
  root->removeFromParent(true);
  EXPECT_EQ(l->refCount(), listenerRefs);
  EXPECT_EQ(target->refCount(), targetRefs);
  EXPECT_EQ(timelines->listener(), nullptr);
  EXPECT_EQ(timelines->running(), "");
  EXPECT_EQ(Timelines::of(root.get()), timelines);
  // The same root goes back on the scene and End plays through, yet the old listener hears nothing
  // because the cleanup dropped it.
  show();
  timelines->run("End");
  frames.stepFor(0.3f);
  EXPECT_EQ(timelines->lastCompleted(), "End") << "a cleaned-up root can play again";
  EXPECT_TRUE(l->completed.empty());
}

TEST_F(TimelinesTest, AListenerMayRemoveTheRootWhileTheCompletionIsReported) {
  // As a self-destroying component does: removing the owner with cleanup drops the listener mid-report.
  struct Remover : RefCounted, TimelineListener {
    // Not retained, so that the remover does not keep the root alive.
    Node* owner = nullptr;
    void onTimelineCompleted(const std::string&) override { owner->removeFromParent(true); }
  };
  auto* remover = new Remover();
  remover->owner = root.get();
  timelines->setListener(remover);
  // Leaves the timelines with the only reference to the remover, so the cleanup it causes drops
  // that reference while its own method is executing.
  remover->release();
  bool called = false;
  timelines->setCompletedCallback(nullptr, [&] { called = true; });
  WeakRef<Node> weak(root.get());
  show();
  // From here the scene alone keeps the root, and removal destroys it; timelines and panel must
  // not be touched after that.
  root.reset();
  frames.stepFor(0.6f);
  EXPECT_EQ(weak.get(), nullptr) << "the root went once removed";
  EXPECT_FALSE(called) << "the callback was dropped with the cleanup";
}
