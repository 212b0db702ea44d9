#pragma once

#include "engine/scene/Scene.h"

// The tower: an empty scene tagged with its id until the screen is built.
class GeocentricAdventureScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
