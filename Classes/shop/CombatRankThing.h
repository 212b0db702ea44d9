#pragma once

#include "shop/Thing.h"

// The activity-bar item of the combat-power ranking (type 17); it reports no activity until the activity is built.
class CombatRankThing : public Thing {
 public:
  static constexpr int kType = 17;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
