#pragma once

#include "shop/Thing.h"

// The activity-bar item of the consumption refund (type 12); it reports no activity until the activity is built.
class ConsumptionRefundThing : public Thing {
 public:
  static constexpr int kType = 12;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
