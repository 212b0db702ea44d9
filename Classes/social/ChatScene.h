#pragma once

#include "engine/scene/Scene.h"

// The private chat screen: an empty scene tagged with its id until the screen is built.
class ChatScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
