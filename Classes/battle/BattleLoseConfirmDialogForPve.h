#pragma once

#include "battle/BattleLoseConfirmDialog.h"

// The defeat tips after a campaign fight: the same shortcuts over their own layout, where the explore screen
// gives confirm and cancel their own callbacks.
class BattleLoseConfirmDialogForPve : public BattleLoseConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/BattleEnd_LoseTips_New.ccbi";

  static BattleLoseConfirmDialogForPve* create();
  // Null when the layout cannot be read.
  static BattleLoseConfirmDialogForPve* make();
};

class BattleLoseConfirmDialogForPveLoader
    : public NodeLoader<BattleLoseConfirmDialogForPveLoader, BattleLoseConfirmDialogForPve, engine::LayerBuilder> {};
