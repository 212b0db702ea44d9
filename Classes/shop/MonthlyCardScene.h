#pragma once

#include "engine/scene/Scene.h"

// The monthly card: an empty scene tagged with its id until the screen is built.
class MonthlyCardScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
