/*
 * Reads the date texts of an activity row as seconds and compares them with the server clock. A
 * missing row, a missing name and an unreadable text all end as kMissingTime, so callers have one
 * value to deal with.
 */
#include "shop/AbstractActivityPane.h"

#include <ctime>

#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"
#include "net/HttpHost.h"

std::int64_t AbstractActivityPane::toTimestamp(const std::string& text) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y-%m-%d-%H:%M:%S", &tm);
  // A null end means the text did not match; an end short of the terminator means extra text
  // follows the date.
  if (!end || *end != '\0') return kMissingTime;
  tm.tm_isdst = 0;
  const std::time_t seconds = std::mktime(&tm);
  if (seconds == static_cast<std::time_t>(-1)) return kMissingTime;
  return static_cast<std::int64_t>(seconds);
}

std::int64_t AbstractActivityPane::timestampOf(int activityId, const std::string& name) {
  const ActivityPrototype* row = DBTableBase<ActivityPrototype, int>::findByID(activityId);
  if (!row) return kMissingTime;
  auto it = row->times.find(name);
  if (it == row->times.end()) return kMissingTime;
  return toTimestamp(it->second);
}

std::int64_t AbstractActivityPane::getTimestampBy(const std::string& name) const { return timestampOf(tag(), name); }

bool AbstractActivityPane::activityIsOpen(int activityId) {
  if (!DBTableBase<ActivityPrototype, int>::findByID(activityId)) return false;
  const std::int64_t now = HttpHost::Host()->getServerTimeSec();
  // Both ends are inclusive: a window from 1000 to 2000 is open at 1000 and at 2000, closed at 999
  // and 2001.
  if (timestampOf(activityId, "activityBeginTime") > now) return false;
  return timestampOf(activityId, "rewardEndTime") >= now;
}
