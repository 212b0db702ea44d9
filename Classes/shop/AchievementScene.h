#pragma once

#include "engine/scene/Scene.h"

// The achievements: an empty scene tagged with its id until the screen is built.
class AchievementScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
