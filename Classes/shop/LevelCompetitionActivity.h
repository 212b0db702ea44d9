#pragma once

#include "engine/scene/Scene.h"

// The level competition: an empty scene tagged with its id until the screen is built.
class LevelCompetitionActivity {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
