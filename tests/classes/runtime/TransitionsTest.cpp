/*
 * Runs a fade and a loading screen as transitions on the shared stage and watches which scene
 * runs, which are visible and whether touches are delivered. The fixture puts a first scene on the
 * stage, and the tests replace it and step frames. Touch delivery is a switch in a shared router,
 * so its state outlives a single transition.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchRouter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "runtime/LoadingScene.h"
#include "runtime/TransitionFadeEx.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/FrameStepper.h"

using engine::Scene;
using engine::Stage;
using engine::TouchRouter;

namespace {

struct TransitionsTest : ::testing::Test {
  void SetUp() override {
    first = Scene::create();
    Stage::shared().runFirst(first);
    f.step();
  }
  testing_support::FrameStepper f;
  Scene* first = nullptr;
};

}  // namespace

TEST_F(TransitionsTest, FadeTurnsTouchOffFromItsMakingUntilItLeaves) {
  Scene* next = Scene::create();
  Stage::shared().replace(TransitionFadeEx::create(0.66f, next));
  // No frame has been stepped yet: making the fade is enough to turn delivery off.
  EXPECT_FALSE(TouchRouter::shared().delivery());
  f.stepFor(0.5f);
  EXPECT_FALSE(TouchRouter::shared().delivery());
  EXPECT_TRUE(f.stepUntil([&] { return Stage::shared().running() == next; }, 2));
  EXPECT_TRUE(TouchRouter::shared().delivery());
}

TEST_F(TransitionsTest, FadeDroppedBeforeItRanGivesTouchBack) {
  // Both replacements happen within one frame, so the fade is dropped unseen and has to turn
  // delivery on again without ever having run.
  Stage::shared().replace(TransitionFadeEx::create(0.66f, Scene::create()));
  Scene* other = Scene::create();
  Stage::shared().replace(other);  // the fade never runs
  f.step();
  EXPECT_EQ(Stage::shared().running(), other);
  EXPECT_TRUE(TouchRouter::shared().delivery());
}

TEST_F(TransitionsTest, FadeWithoutColourIsBlack) {
  TransitionFadeEx* fade = TransitionFadeEx::create(1, Scene::create());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->fadeColor(), engine::Rgb::Black);
  EXPECT_EQ(fade->duration(), 1);
  // This fade is never put on the stage, so the test itself turns delivery back on for those that
  // follow.
  TouchRouter::shared().setDelivery(true);
}

TEST_F(TransitionsTest, LoadingScreenSwapsAfterBeginAndEndsAfterEnd) {
  testing_support::FixtureResources res("runtime/manager");
  Scene* next = Scene::create();
  engine::Retained<LoadingScene> loading = LoadingScene::create(next);  // kept to look at after it has left
  ASSERT_NE(loading.get(), nullptr);
  EXPECT_EQ(loading->duration(), 0);
  Stage::shared().replace(loading.get());
  f.step();
  ASSERT_EQ(Stage::shared().running(), loading.get());
  engine::Node* layer = loading->childByTag(LoadingScene::kLayoutTag);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->z(), 2);
  EXPECT_FALSE(next->isVisible());
  EXPECT_TRUE(first->isVisible());

  // The swap must not come within 0.45 s but has to come within the next 0.2 s.
  f.stepFor(0.45f);
  EXPECT_FALSE(loading->isInShown());
  EXPECT_TRUE(f.stepUntil([&] { return loading->isInShown(); }, 0.2f));
  EXPECT_TRUE(next->isVisible());
  EXPECT_FALSE(first->isVisible());
  // Swapping and ending are separate moments: the next scene is already visible while the loading
  // screen still runs.
  EXPECT_EQ(Stage::shared().running(), loading.get());

  EXPECT_TRUE(f.stepUntil([&] { return Stage::shared().running() == next; }, 1));
  EXPECT_EQ(loading->childByTag(LoadingScene::kLayoutTag), nullptr);
}

TEST_F(TransitionsTest, LoadingScreenWithoutItsLayoutSwitchesAtOnce) {
  // The folder holds no layout, so there is nothing to play and the next scene has to take over
  // within two frames.
  testing_support::FixtureResources res("runtime/missing-folder");
  Scene* next = Scene::create();
  Stage::shared().replace(LoadingScene::create(next));
  f.stepFrames(2);
  EXPECT_EQ(Stage::shared().running(), next);
  EXPECT_TRUE(next->isVisible());
}
