#pragma once

#include "shop/Thing.h"

// The activity-bar item of the time-limited achievements (type 11); it reports no activity until the activity is built.
class TimeLimitingAchievementThing : public Thing {
 public:
  static constexpr int kType = 11;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
