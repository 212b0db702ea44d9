#pragma once

#include "shop/Thing.h"

// The activity-bar item of the mileposts (type 1); it reports no activity until the activity is built.
class MilepostThing : public Thing {
 public:
  static constexpr int kType = 1;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
