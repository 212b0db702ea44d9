#pragma once

#include "shop/Thing.h"

// The activity-bar item of the arena rank reward (type 7); it reports no activity until the activity is built.
class ArenaRewardThing : public Thing {
 public:
  static constexpr int kType = 7;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
