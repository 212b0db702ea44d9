#pragma once

#include "engine/scene/Scene.h"

// The tower's invite-friends screen: an empty scene tagged with its id until the screen is built.
class GAInviteFriendsLayer {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
