#pragma once

#include "shop/Thing.h"

// The activity-bar item of the level competition (type 10); it reports no activity until the activity is built.
class LevelCompetitionThing : public Thing {
 public:
  static constexpr int kType = 10;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
