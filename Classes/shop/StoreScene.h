#pragma once

#include "engine/scene/Scene.h"

// The store: an empty scene tagged with its id until the screen is built.
class StoreScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
