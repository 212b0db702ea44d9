#pragma once

#include "engine/scene/Scene.h"

// The arena competition: an empty scene tagged with its id until the screen is built.
class RankCompetitionActivity {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
