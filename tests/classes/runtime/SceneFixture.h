#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameStepper.h"

// A running scene on the manual clock: timers and motions of nodes added to it advance as frames step.
struct SceneFixture : ::testing::Test {
  void SetUp() override {
    engine::Stage::shared().runFirst(engine::Scene::create());
    f.step();
    scene = engine::Stage::shared().running();
  }

  testing_support::FrameStepper f;
  engine::Scene* scene = nullptr;
};
