/*
 * Answers which meditation window is usable, with the function lock overriding the user's state.
 */
#include "shop/RestoreEnergyThing.h"

#include "data/User.h"
#include "runtime/GameManager.h"

int RestoreEnergyThing::getStageIndex() {
  if (GameManager::sharedGameManager()->checkFunctionIsLock("meditate", false)) return 0;
  return User::getRecoveEnergyStage();
}
