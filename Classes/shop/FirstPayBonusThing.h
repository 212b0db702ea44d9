#pragma once

#include "shop/Thing.h"

// The activity-bar item of the first-purchase bonus (type 3); it reports no activity until the activity is built.
class FirstPayBonusThing : public Thing {
 public:
  static constexpr int kType = 3;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
