/*
 * Switches a set of labels between a free-draw count and a running cool-down. startCooldown keeps
 * the length and the starting second, and update derives the time left from the clock on each
 * call, so late or skipped frames add no drift.
 */
#include "shop/GachaCountdown.h"

#include <cstdio>

#include "base/LayoutMembers.h"
#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "shop/ShopLayout.h"

// Fractions are cut off: 3661.9 gives 01:01:01, 360000 gives 100:00:00 and a negative time gives
// 00:00:00.
std::string GachaCountdown::format(double secondsLeft) {
  long long left = static_cast<long long>(secondsLeft);
  if (left < 0) left = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", left / 3600, (left / 60) % 60, left % 60);
  return text;
}

std::int64_t GachaCountdown::localNow() { return engine::Clock::wallMs() / 1000; }

int GachaCountdown::value(const Json::Value& gacha, const char* key) {
  // Json::Value refuses a key lookup on values such as arrays or strings, so the type is checked
  // first.
  if (!gacha.isObject()) return 0;
  const Json::Value& v = gacha[key];
  return v.isInt() ? v.asInt() : 0;
}

void GachaCountdown::hideAll(const Labels& labels) const {
  shop_layout::show(labels.count, false);
  shop_layout::show(labels.countTitle, false);
  shop_layout::show(labels.leftTime, false);
  shop_layout::show(labels.leftTimeTitle, false);
}

void GachaCountdown::showCount(const Labels& labels, int count) {
  _shownCount = count;
  if (labels.count) setLabelText(labels.count, std::to_string(count));
  shop_layout::show(labels.count, true);
  shop_layout::show(labels.countTitle, true);
}

void GachaCountdown::startCooldown(const Labels& labels, double seconds) {
  shop_layout::show(labels.leftTime, true);
  shop_layout::show(labels.leftTimeTitle, true);
  _remaining = seconds;
  _startTime = localNow();
  if (labels.leftTime) setLabelText(labels.leftTime, format(seconds));
}

void GachaCountdown::update(const Labels& labels) {
  // A hidden time label also stops the countdown, so hideAll ends it without clearing the
  // remaining time.
  if (_remaining <= 0 || !labels.leftTime || !labels.leftTime->isVisible()) return;
  double elapsed = static_cast<double>(localNow() - _startTime);
  // With 90 seconds started at 1000, second 1030 shows 00:01:00 and second 1090 ends the
  // cool-down.
  if (elapsed >= _remaining) {
    _remaining = 0;
    shop_layout::show(labels.leftTime, false);
    shop_layout::show(labels.leftTimeTitle, false);
    showCount(labels, _shownCount < 1 ? 1 : _shownCount);
    return;
  }
  setLabelText(labels.leftTime, format(_remaining - elapsed));
}
