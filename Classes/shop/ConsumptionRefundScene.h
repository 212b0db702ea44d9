#pragma once

#include "engine/scene/Scene.h"

// The consumption refund screen: an empty scene tagged with its id until the screen is built.
class ConsumptionRefundScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
