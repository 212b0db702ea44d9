/*
 * Gives User predictable answers about time, maps and the HUD. A test writes the public fields
 * directly, and the overrides read them at call time, so a change shows in the next query.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <map>

#include "data/User.h"
#include "data/UserContext.h"

namespace data_testing {

// A scripted game around the player: a settable server clock and map rules kept in small maps. Installs
// itself for its lifetime.
class FakeUserContext : public UserContext {
 public:
  FakeUserContext() { User::setContext(this); }
  // Sets null, not the context that was there before, so keep one instance alive at a time.
  ~FakeUserContext() override { User::setContext(nullptr); }

  std::int64_t serverTimeMs() const override { return nowMs; }
  int previousMap(int map) const override {
    auto it = previous.find(map);
    // INT_MAX means that no previous map was scripted.
    return it == previous.end() ? INT_MAX : it->second;
  }
  // Ids run in hundreds: region 1 starts at 101, 190 is a grass map and 199 a cave.
  int inferFirstMapInRegion(int region) const override { return region * 100 + 1; }
  bool isCaveMap(int map) const override { return map % 100 == 99; }
  bool isGrassMap(int map) const override { return map % 100 == 90; }
  std::deque<int> getRegionMapIds(int region) const override {
    auto it = regionMaps.find(region);
    return it == regionMaps.end() ? std::deque<int>() : it->second;
  }
  int getUserHudHeroPos() const override { return hudSite; }
  void setUserHudHeroPos(int site) override {
    hudSite = site;
    // Counted even when the value is unchanged, so a test can tell a repeated write from none.
    ++hudWrites;
  }

  std::int64_t nowMs = 1767225600000LL;  // 2026-01-01 00:00:00 UTC
  std::map<int, int> previous;
  std::map<int, std::deque<int>> regionMaps;
  int hudSite = 0;
  int hudWrites = 0;
};

}  // namespace data_testing
