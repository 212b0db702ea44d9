#pragma once

#include "engine/scene/Scene.h"

// The formation screen: an empty scene tagged with its id until the screen is built.
class HeroFormationLayer {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
