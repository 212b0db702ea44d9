#pragma once

#include "shop/Thing.h"

// The activity-bar item of the first-pay offers (type 4); it reports no activity until the activity is built.
class FirstPayX3Thing : public Thing {
 public:
  static constexpr int kType = 4;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
