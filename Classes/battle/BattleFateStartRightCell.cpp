/*
 * Creates far-side cells; filling and counting are inherited from the left cell.
 */
#include "battle/BattleFateStartRightCell.h"

BattleFateStartRightCell* BattleFateStartRightCell::create() {
  return engine::makeAutoreleased<BattleFateStartRightCell>();
}
