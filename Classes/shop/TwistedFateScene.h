#pragma once

#include "engine/scene/Scene.h"

// The twisted-fate card draw: an empty scene tagged with its id until the screen is built.
class TwistedFateScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
