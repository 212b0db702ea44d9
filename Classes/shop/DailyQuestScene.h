#pragma once

#include "engine/scene/Scene.h"

// The daily quests: an empty scene tagged with its id until the screen is built.
class DailyQuestScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
