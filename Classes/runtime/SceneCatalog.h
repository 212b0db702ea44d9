#pragma once

#include <string>

#include "engine/scene/Scene.h"

// What the game knows about each scene id: the factory of its screen, the lock that guards it and the
// tutorial trigger it raises.
class SceneCatalog {
 public:
  // A new autoreleased scene for the id, tagged with it; null for 4, negative ids and ids above 53.
  static engine::Scene* create(int sceneId);
  // The lock name of the screen ("explore" for 0, 3 and 4); "" when the screen has no lock.
  static std::string lockName(int sceneId);
  // The tutorial trigger the screen raises when it is shown; "" for none.
  static std::string tutorialTrigger(int sceneId);
};
