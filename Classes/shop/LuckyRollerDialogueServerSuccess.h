#pragma once

#include <vector>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "shop/LuckyRollerDialogue.h"

// The server-wide prize of a level the zone has reached: its prizes and the level.
class LuckyRollerDialogueServerSuccess : public LuckyRollerDialogue {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_LuckyRoller_ServerBonus.ccbi";

  static LuckyRollerDialogueServerSuccess* make();
  static LuckyRollerDialogueServerSuccess* create();
  LuckyRollerDialogueServerSuccess();

  void setInfo(const std::vector<int>& itemIds, const std::vector<int>& counts, int& level);
  int prizesShown() const { return _shown; }

 protected:
  std::vector<LuckyRollerCell*> tipCells() const override { return shownCells(_rewardsNode); }

 private:
  int _shown = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _rewardsNode = nullptr;
  engine::Node* _myCurrent = nullptr;
};

class LuckyRollerDialogueServerSuccessLoader
    : public NodeLoader<LuckyRollerDialogueServerSuccessLoader, LuckyRollerDialogueServerSuccess,
                        engine::LayerBuilder> {};
