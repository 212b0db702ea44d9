#pragma once

#include "engine/scene/Scene.h"

// The plunder screen: an empty scene tagged with its id until the screen is built.
class RobMainScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
