#pragma once

#include "engine/scene/Scene.h"

// The bag: an empty scene tagged with its id until the screen is built.
class BagScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
