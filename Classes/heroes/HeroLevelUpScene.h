#pragma once

#include "engine/scene/Scene.h"

// The hero level-up screen: an empty scene tagged with its id until the screen is built.
class HeroLevelUpScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
