#pragma once

#include "engine/scene/Scene.h"

// The red envelope: an empty scene tagged with its id until the screen is built.
class RedBagActivity {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
