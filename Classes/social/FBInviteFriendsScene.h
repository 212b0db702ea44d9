#pragma once

#include "engine/scene/Scene.h"

// The Facebook invites: an empty scene tagged with its id until the screen is built.
class FBInviteFriendsScene {
 public:
  // A new autoreleased scene, never null.
  static engine::Scene* scene();
};
