#pragma once

#include "engine/scene/Scene.h"

// The hub screen: an empty scene tagged with its id until the screen is built.
class MainMenuScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
