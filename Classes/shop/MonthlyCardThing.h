#pragma once

#include "shop/Thing.h"

// The activity-bar item of the monthly card (type 5); it reports no activity until the activity is built.
class MonthlyCardThing : public Thing {
 public:
  static constexpr int kType = 5;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
