#pragma once

#include "engine/scene/Scene.h"

// The dungeon activity: an empty scene tagged with its id until the screen is built.
class DungeonActivityScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
