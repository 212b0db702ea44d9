#pragma once

#include <cstdint>
#include <deque>

// What the player object asks of the game around it: the server clock of the zone holder and the map
// rules and stored HUD hero of the game manager. Those install their own; until then User answers from
// the fallback below. Main thread only.
class UserContext {
 public:
  virtual ~UserContext() = default;

  // Server time in ms since 1970.
  virtual std::int64_t serverTimeMs() const = 0;
  // The map to pass before this one; 0 when none is needed.
  virtual int previousMap(int map) const = 0;
  virtual int inferFirstMapInRegion(int region) const = 0;
  virtual bool isCaveMap(int map) const = 0;
  virtual bool isGrassMap(int map) const = 0;
  // The campaign maps of the region, ascending.
  virtual std::deque<int> getRegionMapIds(int region) const = 0;
  // The site of the hero shown on the map; 0 when none is stored.
  virtual int getUserHudHeroPos() const = 0;
  virtual void setUserHudHeroPos(int site) = 0;

  // Until one is installed: the device clock, no map known (nothing passable beyond the always-passed
  // ids), no stored HUD hero.
  static UserContext& fallback();
};
