#pragma once

#include "engine/scene/Scene.h"

// The equipment screen: an empty scene tagged with its id until the screen is built.
class EquipMainScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
