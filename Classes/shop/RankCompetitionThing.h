#pragma once

#include "shop/Thing.h"

// The activity-bar item of the arena-rank competition (type 9); it reports no activity until the activity is built.
class RankCompetitionThing : public Thing {
 public:
  static constexpr int kType = 9;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
