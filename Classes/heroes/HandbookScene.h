#pragma once

#include "engine/scene/Scene.h"

// The hero handbook: an empty scene tagged with its id until the screen is built.
class HandbookScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
