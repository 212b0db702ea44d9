/*
 * Turns the time texts of a zone's activity chart into epoch seconds, which the claim rules
 * compare with the current time. It also hands the refund's activity window to a Delta so that
 * spending inside it is counted.
 */
#include "devserver/src/rules/ActivityWindows.h"

#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/ZoneCharts.h"

#include <ctime>
#include <string>

namespace devserver::rules {

std::optional<std::int64_t> ActivityWindows::secondsOf(const Json::Value& text, std::int64_t utcOffsetMs) {
  if (!text.isString()) return std::nullopt;
  const std::string value = text.asString();
  std::tm tm{};
  const char* end = strptime(value.c_str(), "%Y-%m-%d-%H:%M:%S", &tm);
  // The whole text must match; anything left after the seconds makes it unreadable.
  if (!end || *end != '\0') return std::nullopt;
  // timegm reads the fields as UTC, so the offset is taken off: 08:00 at an offset of 28800000 ms
  // becomes 00:00 UTC.
  return std::int64_t(timegm(&tm)) - utcOffsetMs / 1000;
}

std::optional<ActivityWindows::Times> ActivityWindows::of(World& world, int zone, int activity) {
  const Json::Value* row = TableRows::find(ZoneCharts::chart(world, zone, "r_activity"), activity);
  if (!row) return std::nullopt;
  const std::int64_t offset = world.utcOffsetMs();
  auto begin1 = secondsOf((*row)["begintime1"], offset);
  auto end1 = secondsOf((*row)["endtime1"], offset);
  auto begin2 = secondsOf((*row)["begintime2"], offset);
  auto end2 = secondsOf((*row)["endtime2"], offset);
  if (!begin1 || !end1 || !begin2 || !end2) return std::nullopt;
  return Times{*begin1, *end1, *begin2, *end2};
}

void ActivityWindows::countSpending(World& world, int zone, Delta& delta) {
  if (auto refund = of(world, zone, kRefund)) delta.countSpendingBetween(refund->activityBegin, refund->activityEnd);
}

}  // namespace devserver::rules
