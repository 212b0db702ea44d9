#pragma once

#include "engine/scene/Scene.h"

// The activity screen: an empty scene tagged with its id until the screen is built.
class ActivityScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
