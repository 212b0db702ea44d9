#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/layout/Timelines.h"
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

  // Gives root a timeline manager holding empty timelines of the given names and durations.
  static engine::Timelines* addTimelines(engine::Node* root,
                                         std::initializer_list<std::pair<const char*, float>> timelines) {
    engine::Timelines* manager = engine::Timelines::attach(root);
    for (const auto& [name, seconds] : timelines) {
      engine::Timelines::Timeline t;
      t.name = name;
      t.duration = seconds;
      manager->add(t);
    }
    return manager;
  }

  testing_support::FrameStepper f;
  engine::Scene* scene = nullptr;
};
