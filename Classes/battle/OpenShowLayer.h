#pragma once

#include "engine/scene/Scene.h"

// The opening show: an empty scene tagged with its id until the screen is built.
class OpenShowLayer {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
