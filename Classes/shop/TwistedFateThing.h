#pragma once

#include "shop/Thing.h"

// The activity-bar item of the twisted fate (type 13); it reports no activity until the activity is built.
class TwistedFateThing : public Thing {
 public:
  static constexpr int kType = 13;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
