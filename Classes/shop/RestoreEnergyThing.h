#pragma once

#include "shop/RuledThing.h"

// The activity-bar item of the meditation (kind 14): glows while a window is open and unused today.
class RestoreEnergyThing : public RuledThing<14> {
 public:
  // The open, unused meditation window (1 to 3), or 0; 0 while the "meditate" lock is closed.
  static int getStageIndex();
};
