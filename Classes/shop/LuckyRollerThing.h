#pragma once

#include "shop/Thing.h"

// The activity-bar item of the lucky roller (type 18); it reports no activity until the activity is built.
class LuckyRollerThing : public Thing {
 public:
  static constexpr int kType = 18;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
