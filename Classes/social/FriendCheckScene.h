#pragma once

#include "engine/scene/Scene.h"

// The lineup viewer: an empty scene tagged with its id until the screen is built.
class FriendCheckScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
