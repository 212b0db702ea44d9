#pragma once

#include "engine/scene/Scene.h"

// The mileposts: an empty scene tagged with its id until the screen is built.
class MilepostScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
