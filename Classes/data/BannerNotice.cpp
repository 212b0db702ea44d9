/*
 * Measures a banner message's age in whole seconds by the engine clock.
 */
#include "data/BannerNotice.h"

#include "engine/base/Clock.h"

bool BannerNotice::isOutOfTime() const {
  long long now = engine::Clock::wallMs() / 1000;
  return now - _createTimeStamp > 300;
}
