#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"

// The flourish shown while the server-wide prize can be claimed; it removes itself when its timeline ends.
class LuckyRollerServerAnimation : public DialogLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Animation_LuckyRoller_ServerBonus.ccbi";

  static LuckyRollerServerAnimation* make();
  static LuckyRollerServerAnimation* create();

  void setAnimation();
};

class LuckyRollerServerAnimationLoader
    : public NodeLoader<LuckyRollerServerAnimationLoader, LuckyRollerServerAnimation, engine::LayerBuilder> {};
