#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameStepper.h"

// A running scene to put touchable nodes in (they register with the router only while running).
struct RunningScene {
  testing_support::FrameStepper frames;
  engine::Scene* scene = nullptr;
  RunningScene() {
    scene = engine::Scene::create();
    engine::Stage::shared().runFirst(scene);
    frames.step();
  }
};

// A touch-enabled layer that claims every began it is offered and counts them.
class ClaimCounter : public engine::InputLayer {
 public:
  static ClaimCounter* make(int priority) {
    auto* layer = engine::makeAutoreleased<ClaimCounter>();
    layer->setTouchPriority(priority);
    layer->setTouchEnabled(true);
    return layer;
  }
  bool onTouchBegan(engine::Touch*) override {
    ++count;
    return true;
  }
  int count = 0;
};
