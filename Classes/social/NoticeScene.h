#pragma once

#include "engine/scene/Scene.h"

// The notices and mailbox screen: an empty scene tagged with its id until the screen is built.
class NoticeScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
