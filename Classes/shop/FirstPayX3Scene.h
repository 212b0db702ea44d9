#pragma once

#include "engine/scene/Scene.h"

// The first-purchase offers: an empty scene tagged with its id until the screen is built.
class FirstPayX3Scene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
