#pragma once

#include "engine/scene/Scene.h"

// The recharge screen: an empty scene tagged with its id until the screen is built.
class PayScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
