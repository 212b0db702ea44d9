/*
 * Shows the prizes of a reached level and the level itself; the cells are filled by fillPrizes,
 * and the base class opens their tips.
 */
#include "shop/LuckyRollerDialogueServerSuccess.h"

#include <string>

#include "base/LoadCCB.h"

LuckyRollerDialogueServerSuccess* LuckyRollerDialogueServerSuccess::make() {
  return dynamic_cast<LuckyRollerDialogueServerSuccess*>(
      loadCCB(kLayout, "LuckyRollerDialogueServerSuccess", LuckyRollerDialogueServerSuccessLoader::loader()));
}

LuckyRollerDialogueServerSuccess* LuckyRollerDialogueServerSuccess::create() {
  return engine::makeAutoreleased<LuckyRollerDialogueServerSuccess>();
}

LuckyRollerDialogueServerSuccess::LuckyRollerDialogueServerSuccess() {
  _members.add("_rewardsNode", &_rewardsNode);
  _members.add("_myCurrent", &_myCurrent);
}

void LuckyRollerDialogueServerSuccess::setInfo(const std::vector<int>& itemIds, const std::vector<int>& counts,
                                               int& level) {
  // Here _myCurrent carries the level, not a spin count. The reference is only read.
  if (_myCurrent) setLabelText(_myCurrent, std::to_string(level));
  _shown = fillPrizes(_rewardsNode, itemIds, counts);
}
