#pragma once

#include "shop/Thing.h"

// The activity-bar item of the red envelope (type 8); it reports no activity until the activity is built.
class RedBagActivityThing : public Thing {
 public:
  static constexpr int kType = 8;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
