/*
 * Answers the context questions with fixed values and the device's wall clock, through one object
 * that is built on the first call and shared by later callers.
 */
#include "data/UserContext.h"

#include <climits>

#include "engine/base/Clock.h"

namespace {

class FallbackUserContext : public UserContext {
 public:
  std::int64_t serverTimeMs() const override { return engine::Clock::wallMs(); }
  // Not 0, since 0 would say that no map has to be passed first.
  int previousMap(int) const override { return INT_MAX; }
  int inferFirstMapInRegion(int) const override { return INT_MAX; }
  bool isCaveMap(int) const override { return false; }
  bool isGrassMap(int) const override { return false; }
  std::deque<int> getRegionMapIds(int) const override { return {}; }
  int getUserHudHeroPos() const override { return 0; }
  void setUserHudHeroPos(int) override {}
};

}  // namespace

UserContext& UserContext::fallback() {
  static FallbackUserContext context;
  return context;
}
