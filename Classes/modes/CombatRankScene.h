#pragma once

#include "engine/scene/Scene.h"

// The combat-power ranking: an empty scene tagged with its id until the screen is built.
class CombatRankScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
