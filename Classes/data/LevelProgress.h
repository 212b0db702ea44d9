/*
 * Holds the counters of one map as plain values, from which the queries are worked out on each
 * call.
 */
#pragma once

// The player's progress on one campaign map today.
class LevelProgress {
 public:
  LevelProgress() = default;
  // Any passed value other than 0 counts as true.
  LevelProgress(int mapId, int played, int finished, int stars, int passed)
      : mapId(mapId), played(played), finished(finished), stars(stars), passed(passed != 0) {}

  int getPlayedTimesToday() const { return played; }
  int getFinishedTimesToday() const { return finished; }
  bool hasPlayedToday() const { return played > 0; }
  bool hasFinishedToday() const { return finished > 0; }

  int mapId = 0;
  int played = 0;
  int finished = 0;
  int stars = 0;
  bool passed = false;
};
