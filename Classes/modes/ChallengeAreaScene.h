#pragma once

#include "engine/scene/Scene.h"

// The trial-ground screen: an empty scene tagged with its id until the screen is built.
class ChallengeAreaScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
