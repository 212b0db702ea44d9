#pragma once

#include "shop/Thing.h"

// The activity-bar item of the combat-power rankings (type 17), always on.
class CombatRankThing : public Thing {
 public:
  static constexpr int kType = 17;
  bool isHappened() const override { return true; }
  bool isHighlighted() const override { return true; }
  int getType() override { return kType; }
};
