#pragma once

#include "engine/scene/Scene.h"

// The task activity: an empty scene tagged with its id until the screen is built.
class TaskActivity {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
