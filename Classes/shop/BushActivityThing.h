#pragma once

#include "shop/Thing.h"

// The activity-bar item of the bush activity (type 15); it reports no activity until the activity is built.
class BushActivityThing : public Thing {
 public:
  static constexpr int kType = 15;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
