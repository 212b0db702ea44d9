#pragma once

#include <vector>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "shop/LuckyRollerDialogue.h"

// The next server-wide prize, not reached yet: its prizes, the zone's spins and the level they must reach.
class LuckyRollerDialogueServerFailure : public LuckyRollerDialogue {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_LuckyRoller_ServerBonusDetiled.ccbi";

  static LuckyRollerDialogueServerFailure* make();
  static LuckyRollerDialogueServerFailure* create();
  LuckyRollerDialogueServerFailure();

  void setInfo(const std::vector<int>& itemIds, const std::vector<int>& counts, int& nextLevel, int& serverCount);
  int prizesShown() const { return _shown; }

 protected:
  std::vector<LuckyRollerCell*> tipCells() const override { return shownCells(_rewardsNode); }

 private:
  int _shown = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _rewardsNode = nullptr;
  engine::Node* _myCurrent = nullptr;
  engine::Node* _serverCurrent = nullptr;
};

class LuckyRollerDialogueServerFailureLoader
    : public NodeLoader<LuckyRollerDialogueServerFailureLoader, LuckyRollerDialogueServerFailure,
                        engine::LayerBuilder> {};
