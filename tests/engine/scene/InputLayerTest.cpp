/*
 * Injects taps and back keys into a running stage and counts which layers hear them. Each test
 * first runs a scene for one frame, so that adding a layer makes it run at once and removing it
 * stops it. The enabled flags can be set before or after that; the tests check that a layer is
 * registered just while it is both enabled and running.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyRouter.h"
#include "engine/input/TouchRouter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/KeyInjector.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using testing_support::FrameStepper;
using testing_support::KeyInjector;
using testing_support::TouchInjector;

namespace {

// Counts the hooks it receives. Setting claims to false makes it refuse touches, so that they can
// go on to another layer.
class CountingLayer : public InputLayer {
 public:
  static CountingLayer* create() { return makeAutoreleased<CountingLayer>(); }
  bool onTouchBegan(Touch*) override {
    ++began;
    return claims;
  }
  void onTouchEnded(Touch*) override { ++ended; }
  void onBackKey() override { ++backs; }
  int began = 0, ended = 0, backs = 0;
  bool claims = true;
};

Scene* runScene(FrameStepper& f) {
  Scene* s = Scene::create();
  Stage::shared().runFirst(s);
  // The stage needs a frame to start the scene; layers added afterwards join a running parent.
  f.step();
  return s;
}

}  // namespace

TEST(InputLayer, TouchEnabledLayerIsRegisteredOnlyWhileRunning) {
  FrameStepper f;
  Scene* scene = runScene(f);
  // Retained keeps the layer alive after removeFromParent, when the scene no longer holds it and
  // the checks still read it.
  Retained<CountingLayer> layer = CountingLayer::create();
  layer->setTouchEnabled(true);
  EXPECT_FALSE(layer->isRegisteredForTouches());
  scene->addChild(layer.get());
  EXPECT_TRUE(layer->isRegisteredForTouches());
  EXPECT_EQ(TouchRouter::shared().priorityOf(layer.get()), 0);
  TouchInjector().tap(Point(10, 10));
  EXPECT_EQ(layer->began, 1);
  EXPECT_EQ(layer->ended, 1);
  layer->removeFromParent();
  EXPECT_FALSE(layer->isRegisteredForTouches());
  TouchInjector().tap(Point(10, 10));
  EXPECT_EQ(layer->began, 1);
}

TEST(InputLayer, EnablingTouchWhileRunningRegistersAtOnce) {
  FrameStepper f;
  Scene* scene = runScene(f);
  auto* layer = CountingLayer::create();
  scene->addChild(layer);
  EXPECT_FALSE(layer->isRegisteredForTouches());
  layer->setTouchEnabled(true);
  EXPECT_TRUE(layer->isRegisteredForTouches());
  layer->setTouchEnabled(false);
  EXPECT_FALSE(layer->isRegisteredForTouches());
}

TEST(InputLayer, PriorityAndSwallowingApplyToTheRegistration) {
  FrameStepper f;
  Scene* scene = runScene(f);
  auto* below = CountingLayer::create();
  auto* above = CountingLayer::create();
  below->setTouchEnabled(true);
  above->setTouchEnabled(true);
  scene->addChild(below);
  scene->addChild(above);
  // A lower number hears touches first, so -10 goes before the default 0. It is set after
  // addChild, so it has to reach the existing registration.
  above->setTouchPriority(-10);
  EXPECT_EQ(TouchRouter::shared().priorityOf(above), -10);
  TouchInjector().tap(Point(1, 1));
  EXPECT_EQ(above->began, 1);
  EXPECT_EQ(below->began, 0) << "a claimed touch is swallowed";
  // The upper layer still claims the tap, but no longer keeps it from the one below.
  above->setSwallowsTouches(false);
  TouchInjector().tap(Point(1, 1));
  EXPECT_EQ(below->began, 1);
}

TEST(InputLayer, BaseHooksClaimNothing) {
  FrameStepper f;
  Scene* scene = runScene(f);
  auto* plain = InputLayer::create();
  auto* behind = CountingLayer::create();
  plain->setTouchEnabled(true);
  // Puts the plain layer ahead of the one at 0, so the tap passes through its default hook first.
  plain->setTouchPriority(-1);
  behind->setTouchEnabled(true);
  scene->addChild(plain);
  scene->addChild(behind);
  TouchInjector().tap(Point(1, 1));
  EXPECT_EQ(behind->began, 1);
}

TEST(InputLayer, KeysReachAnEnabledLayerWhileRunning) {
  FrameStepper f;
  Scene* scene = runScene(f);
  Retained<CountingLayer> layer = CountingLayer::create();
  layer->setKeysEnabled(true);
  KeyInjector keys;
  // Enabled but not yet in a scene, so this key must not arrive.
  keys.back();
  EXPECT_EQ(layer->backs, 0);
  scene->addChild(layer.get());
  keys.back();
  EXPECT_EQ(layer->backs, 1);
  layer->removeFromParent();
  keys.back();
  EXPECT_EQ(layer->backs, 1);
}
