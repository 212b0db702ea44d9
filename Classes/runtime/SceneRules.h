#pragma once

#include <string>

// What the game knows of each scene id apart from its screen: the lock that guards it and the tutorial trigger
// it raises.
class SceneRules {
 public:
  // The lock name of the screen ("explore" for 0, 3 and 4); "" when the screen has no lock.
  static std::string lockName(int sceneId);
  // The tutorial trigger the screen raises when it is shown; "" for none.
  static std::string tutorialTrigger(int sceneId);
};
