#include "shop/DungeonThing.h"

#include "modes/DungeonModel.h"

bool DungeonThing::isHappened() const {
  return DungeonModel::isDungeonGrandOpened() && DungeonModel::betweenBossStartAndEnd();
}
