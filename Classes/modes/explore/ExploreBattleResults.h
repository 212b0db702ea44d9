#pragma once

#include "base/CallbackHelper.h"

class ExploreScene;
class SequentialUIPlayer;

// The dialogs after an explore battle, from the scene's last reply: the result with its replay, a level-up,
// the drops, and after a defeat the tips (whose cancel goes on from the battle on a campaign map).
class ExploreBattleResults {
 public:
  // Queues them on the player; goOn and stay are the campaign defeat tips' cancel and confirm.
  static void queue(SequentialUIPlayer* player, ExploreScene* scene, bool win, CallbackHelper* replay,
                    CallbackHelper* goOn, CallbackHelper* stay);
};
