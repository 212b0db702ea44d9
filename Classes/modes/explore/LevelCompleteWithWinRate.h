#pragma once

#include "data/PvEServerResponse.h"
#include "runtime/ConfirmDialog.h"

// The result of a grass map run: experience and gold gained, their bonuses, the first item dropped and the
// share of battles won.
class LevelCompleteWithWinRate {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/MissionComplete_RandomEvent.ccbi";

  // Null when the layout cannot be read.
  static ConfirmDialog* create(int wins, int losses, const PvEServerResponse& reply);
  // wins × 100 / (wins + losses), cut toward zero; 0 without battles.
  static int winPercentage(int wins, int losses);
};
