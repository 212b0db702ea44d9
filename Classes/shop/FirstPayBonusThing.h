#pragma once

#include "data/User.h"
#include "shop/RuledThing.h"

// The activity-bar item of the first-purchase bonus (kind 3): on the bar until the bonus is taken, glowing once
// the player has paid.
class FirstPayBonusThing : public RuledThing<3> {
 public:
  // The player limit counting the bonus taken.
  static constexpr int kBonusLimit = 4;
  static bool gotFirstPayBonus() { return User::Self()->getLimits(kBonusLimit) >= 1; }
};
