#pragma once

#include "shop/Thing.h"

// The activity-bar item of the Tapjoy offer wall (type 101); it reports no activity until the activity is built.
class TapjoyOfferwall : public Thing {
 public:
  static constexpr int kType = 101;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
