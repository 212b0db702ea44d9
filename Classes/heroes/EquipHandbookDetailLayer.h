#pragma once

#include "engine/scene/Scene.h"

// The equipment handbook detail: an empty scene tagged with its id until the screen is built.
class EquipHandbookDetailLayer {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
