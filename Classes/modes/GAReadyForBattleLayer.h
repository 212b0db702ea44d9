#pragma once

#include "engine/scene/Scene.h"

// The tower's ready-for-battle screen: an empty scene tagged with its id until the screen is built.
class GAReadyForBattleLayer {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
