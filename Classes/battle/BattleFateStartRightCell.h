#pragma once

#include "battle/BattleFateStartLeftCell.h"

// A far-side row of the fate-start layer: the near side's twin in every respect but its layout.
class BattleFateStartRightCell : public BattleFateStartLeftCell {
 public:
  static BattleFateStartRightCell* create();
};

class BattleFateStartRightCellLoader
    : public NodeLoader<BattleFateStartRightCellLoader, BattleFateStartRightCell, engine::LayerBuilder> {};
