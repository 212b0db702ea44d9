#pragma once

#include "engine/scene/Scene.h"

// The login screen: an empty scene tagged with its id until the screen is built.
class LoginScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
