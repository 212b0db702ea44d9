/*
 * Reads the device clock and words the distance between a moment and now. Both interval functions
 * test the limits in ascending order, so each branch relies on the earlier ones having failed.
 */
#include "runtime/UIUtil.h"

#include <cstdio>

#include "data/L10NPrototype.h"
#include "engine/base/Clock.h"

namespace {

constexpr long long kMinute = 60000;
constexpr long long kHour = 3600000;
constexpr long long kDay = 86400000;
constexpr long long kWeek = 604800000;

std::string count(long long n, const char* unitKey) { return std::to_string(n) + localizedString(unitKey); }

}  // namespace

long long UIUtil::getSystemMilTime() { return engine::Clock::wallMs(); }

std::tm UIUtil::getDate(long seconds) {
  // Because 0 stands for now, the first second of 1970 cannot be asked for.
  std::time_t t = seconds != 0 ? seconds : static_cast<std::time_t>(getSystemMilTime() / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string UIUtil::getTimeInterval(long long ms) {
  const long long d = getSystemMilTime() - ms;
  if (d < kMinute) return localizedString("msg_37");
  // Integer division rounds down: 119999 ms still reads as 1 minute.
  if (d < kHour) return count(d / kMinute, "msg_38");
  if (d < kDay) return count(d / kHour, "msg_39");
  if (d < kWeek) return count(d / kDay, "msg_40");
  return localizedString("msg_41");
}

std::string UIUtil::getTimeIntervalOrDate(long long ms) {
  const long long d = getSystemMilTime() - ms;
  if (d < kMinute) return localizedString("msg_37");
  if (d < kHour) return count(d / kMinute, "msg_38");
  std::tm tm = getDate(static_cast<long>(ms / 1000));
  char buffer[48];
  // tm_mon counts from 0, hence the added 1: January prints as 01.
  std::snprintf(buffer, sizeof buffer, "%02d.%02d %02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
  return buffer;
}
