#pragma once

#include "engine/scene/Scene.h"

// The arena ladder: an empty scene tagged with its id until the screen is built.
class LadderScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
