#pragma once

#include "shop/Thing.h"

// The activity-bar item of the daily reward (type 6); it reports no activity until the activity is built.
class DailyRewardThing : public Thing {
 public:
  static constexpr int kType = 6;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
