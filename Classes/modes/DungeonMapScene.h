#pragma once

#include "engine/scene/Scene.h"

// The world-boss dungeon map: an empty scene tagged with its id until the screen is built.
class DungeonMapScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
