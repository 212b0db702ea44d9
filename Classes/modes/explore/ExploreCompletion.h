#pragma once

class ExploreScene;

// The end of an explore map: the completion dialog of the map's kind with its stars and win rate, a level-up,
// the drops, the boxes opened on the way, then the screen the map returns to.
class ExploreCompletion {
 public:
  // Shows the sequence over the scene's parent; the return follows its last dialog.
  static void show(ExploreScene* scene);
  // Leaves the map for the screen its kind returns to; `completed` adds the region map over the world map
  // after a campaign map.
  static void leave(int mapId, int region, bool completed);
  // trunc(wins / (wins + losses) · 100) in single precision; 0 without battles.
  static int winRate(int wins, int losses);
  // The opening maps, which return to the hub.
  static bool returnsToHub(int mapId);
};
