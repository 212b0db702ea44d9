#pragma once

#include "data/UserContext.h"

// What the player object asks of the game around it, answered by the game manager's map rules and stored
// HUD hero, and by the zone's server clock once there is one.
class GameUserContext : public UserContext {
 public:
  std::int64_t serverTimeMs() const override;
  int previousMap(int map) const override;
  int inferFirstMapInRegion(int region) const override;
  bool isCaveMap(int map) const override;
  bool isGrassMap(int map) const override;
  std::deque<int> getRegionMapIds(int region) const override;
  int getUserHudHeroPos() const override;
  void setUserHudHeroPos(int site) override;
};
