#pragma once

#include "engine/scene/Scene.h"

// The hero advance screen: an empty scene tagged with its id until the screen is built.
class HeroAdvanceScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
