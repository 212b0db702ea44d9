#pragma once

#include "engine/scene/Scene.h"

// The explore map: an empty scene tagged with its id until the screen is built.
class ExploreScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
