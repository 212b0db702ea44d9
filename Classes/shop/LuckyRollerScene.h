#pragma once

#include "engine/scene/Scene.h"

// The lucky roller: an empty scene tagged with its id until the screen is built.
class LuckyRollerScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
