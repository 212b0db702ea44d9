#pragma once

#include "shop/Thing.h"

// The activity-bar item of the meditation (type 14); it reports no activity until the activity is built.
class RestoreEnergyThing : public Thing {
 public:
  static constexpr int kType = 14;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
