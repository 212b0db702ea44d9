#pragma once

#include "runtime/ConfirmDialog.h"

// The confirm dialog of the player's new level ("CCBPublish/CCB/PlayerLevelUp.ccbi"): the level, the control,
// and the heroes allowed in the formation when the new level allows more than the one before.
class LevelUpConfirmDialog {
 public:
  // Not added or shown yet; null when the layout cannot be read. The formation row compares the role-level rows
  // of the player's current level and the one below.
  static ConfirmDialog* create(int level, int control);
};
