#pragma once

#include "shop/Thing.h"

// The activity-bar item of the world boss (type 16): on while the event has opened and today's window runs.
class DungeonThing : public Thing {
 public:
  static constexpr int kType = 16;
  bool isHappened() const override;
  bool isHighlighted() const override { return isHappened(); }
  int getType() override { return kType; }
};
