#pragma once

#include "devserver/Delta.h"
#include "devserver/World.h"

#include <json/value.h>

#include <cstdint>
#include <optional>

namespace devserver::rules {

// The windows of a zone's time-limited activities (its "r_activity" chart): the activity window
// ("begintime1" to "endtime1") and the reward window ("begintime2" to "endtime2"), each time
// "year-month-day-hour:minute:second" at the server's UTC offset.
class ActivityWindows {
 public:
  static constexpr int kRedEnvelope = 1;
  static constexpr int kLevelCompetition = 2;
  static constexpr int kArenaCompetition = 3;
  static constexpr int kRefund = 101;

  struct Times {
    std::int64_t activityBegin = 0;  // seconds
    std::int64_t activityEnd = 0;
    std::int64_t rewardBegin = 0;
    std::int64_t rewardEnd = 0;
  };

  // Nothing for an unknown zone or activity, or a row whose four times are not all readable.
  static std::optional<Times> of(World& world, int zone, int activity);
  // Seconds since the epoch of a time text; nothing for another text or type.
  static std::optional<std::int64_t> secondsOf(const Json::Value& text, std::int64_t utcOffsetMs);
  // Lets the delta count the gems it takes inside the refund's spending window (when the zone has one).
  static void countSpending(World& world, int zone, Delta& delta);
};

}  // namespace devserver::rules
