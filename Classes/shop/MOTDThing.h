#pragma once

#include "shop/Thing.h"

// The activity-bar item of the message of the day (type 2); it reports no activity until the activity is built.
class MOTDThing : public Thing {
 public:
  static constexpr int kType = 2;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
