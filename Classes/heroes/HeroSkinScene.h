#pragma once

#include "engine/scene/Scene.h"

// The hero skin screen: an empty scene tagged with its id until the screen is built.
class HeroSkinScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
