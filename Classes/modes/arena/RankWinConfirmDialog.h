#pragma once

class ConfirmDialog;

// The arena victory tip: the new rank, the challenges left and the time to the next reward, on the shared
// confirm dialog.
class RankWinConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Rank_VictoryTips.ccbi";

  // rewardTime in server seconds. Null when the layout does not load.
  static ConfirmDialog* create(int rank, int challengesLeft, long long rewardTime);
};
