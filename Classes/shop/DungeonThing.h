#pragma once

#include "shop/Thing.h"

// The activity-bar item of the dungeon activity (type 16); it reports no activity until the activity is built.
class DungeonThing : public Thing {
 public:
  static constexpr int kType = 16;
  bool isHappened() const override { return false; }
  int getType() override { return kType; }
};
