#include "shop/AbstractActivityPane.h"

#include <climits>
#include <ctime>

#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"

long AbstractActivityPane::activityBeginTimestamp() const { return timestampOf("activityBeginTime"); }

long AbstractActivityPane::rewardEndTimestamp() const { return timestampOf("rewardEndTime"); }

long AbstractActivityPane::timestampOf(const std::string& key) const {
  const ActivityPrototype* row = DBTableBase<ActivityPrototype, int>::findByID(tag());
  if (!row) return INT_MAX;
  auto it = row->times.find(key);
  if (it == row->times.end() || it->second.empty()) return INT_MAX;
  std::tm tm{};
  const char* end = strptime(it->second.c_str(), "%Y-%m-%d-%H:%M:%S", &tm);
  if (!end || *end != '\0') return INT_MAX;
  tm.tm_isdst = -1;
  return static_cast<long>(std::mktime(&tm));
}
