#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/HintDialog.h"

// The tip of a prize tier not yet reached: its name and description, removed after some seconds or at the end
// of a touch.
class FBInviteFriendsTips : public HintDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/InviteFriends_BonusTips.ccbi";

  // The localised texts of both keys; hidden until shown. Null when the layout cannot be read.
  static FBInviteFriendsTips* make(const std::string& nameKey, const std::string& descriptionKey, float seconds);
  static FBInviteFriendsTips* create();
};

class FBInviteFriendsTipsLoader
    : public NodeLoader<FBInviteFriendsTipsLoader, FBInviteFriendsTips, engine::LayerBuilder> {};
