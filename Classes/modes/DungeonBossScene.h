#pragma once

#include "engine/scene/Scene.h"

// The world-boss screen: an empty scene tagged with its id until the screen is built.
class DungeonBossScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
