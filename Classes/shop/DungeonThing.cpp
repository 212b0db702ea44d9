/*
 * The day's window is asked only after the grand opening has passed.
 */
#include "shop/DungeonThing.h"

#include "modes/boss/DungeonModel.h"

bool DungeonThing::isHappened() const {
  return DungeonModel::isDungeonGrandOpened() && DungeonModel::betweenBossStartAndEnd();
}
