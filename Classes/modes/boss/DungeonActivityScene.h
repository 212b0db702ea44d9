#pragma once

#include "engine/scene/Scene.h"

// The world boss's activity screen (scene 38): the activity pane on a scene of its own.
class DungeonActivityScene {
 public:
  // A new autoreleased scene, never null; empty when the layout cannot be read.
  static engine::Scene* scene();
};
