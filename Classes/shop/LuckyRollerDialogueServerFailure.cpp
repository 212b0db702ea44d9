/*
 * Shows the prizes of a level still to be reached beside two numbers, leaving the cells to
 * fillPrizes and the tips to the base class.
 */
#include "shop/LuckyRollerDialogueServerFailure.h"

#include <string>

#include "base/LoadCCB.h"

LuckyRollerDialogueServerFailure* LuckyRollerDialogueServerFailure::make() {
  return dynamic_cast<LuckyRollerDialogueServerFailure*>(
      loadCCB(kLayout, "LuckyRollerDialogueServerFailure", LuckyRollerDialogueServerFailureLoader::loader()));
}

LuckyRollerDialogueServerFailure* LuckyRollerDialogueServerFailure::create() {
  return engine::makeAutoreleased<LuckyRollerDialogueServerFailure>();
}

LuckyRollerDialogueServerFailure::LuckyRollerDialogueServerFailure() {
  _members.add("_rewardsNode", &_rewardsNode);
  _members.add("_myCurrent", &_myCurrent);
  _members.add("_serverCurrent", &_serverCurrent);
}

void LuckyRollerDialogueServerFailure::setInfo(const std::vector<int>& itemIds, const std::vector<int>& counts,
                                               int& nextLevel, int& serverCount) {
  // The label names do not match the parameters: with serverCount 320 and nextLevel 500,
  // _myCurrent reads 320 and _serverCurrent 500. Both references are only read.
  if (_myCurrent) setLabelText(_myCurrent, std::to_string(serverCount));
  if (_serverCurrent) setLabelText(_serverCurrent, std::to_string(nextLevel));
  _shown = fillPrizes(_rewardsNode, itemIds, counts);
}
