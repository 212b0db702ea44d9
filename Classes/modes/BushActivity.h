#pragma once

#include "engine/scene/Scene.h"

// The grass-map activity: an empty scene tagged with its id until the screen is built.
class BushActivity {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
