/*
 * Checks the clock and date helpers against an engine clock that the stepper starts at a fixed
 * moment, which makes every text predictable. Tests that expect words for time spans load those
 * texts first.
 */
#include "runtime/UIUtil.h"

#include <gtest/gtest.h>

#include "tests/classes/runtime/LocalizedUnits.h"
#include "tests/support/FrameStepper.h"

namespace {
constexpr long long kNow = 1767225600000LL;  // the stepper's start: 2026-01-01 00:00 UTC
constexpr long long kMinute = 60000, kHour = 60 * kMinute, kDay = 24 * kHour;
}  // namespace

TEST(UIUtil, SystemTimeIsTheEngineClock) {
  testing_support::FrameStepper f(kNow);
  EXPECT_EQ(UIUtil::getSystemMilTime(), kNow);
  f.stepFor(1.0f);
  EXPECT_NEAR(static_cast<double>(UIUtil::getSystemMilTime() - kNow), 1000, 1);
}

TEST(UIUtil, GetDateOfZeroIsNow) {
  testing_support::FrameStepper f(kNow + 5 * kHour);
  // 0 asks for the current time, while 86400 is read as seconds since 1970 and gives 2 January.
  // tm_year counts from 1900, so 126 is 2026.
  std::tm now = UIUtil::getDate(0);
  EXPECT_EQ(now.tm_year, 126);
  EXPECT_EQ(now.tm_hour, 5);
  std::tm then = UIUtil::getDate(86400);
  EXPECT_EQ(then.tm_year, 70);
  EXPECT_EQ(then.tm_mday, 2);
}

TEST(UIUtil, TimeIntervalBands) {
  testing_support::FrameStepper f(kNow);
  loadTimeUnitTexts();
  // Bands are probed at an edge and just below it: 59999 ms is "just now", 60000 ms "1 min ago".
  // Counts round down, so 6 days and 23 hours give "6 days ago".
  struct Case {
    long long ago;
    const char* expected;
  } cases[] = {
      {-5000, "just now"},    {0, "just now"},           {kMinute - 1, "just now"},
      {kMinute, "1 min ago"}, {kHour - 1, "59 min ago"}, {kHour, "1 h ago"},
      {kDay - 1, "23 h ago"}, {kDay, "1 days ago"},      {7 * kDay - kHour, "6 days ago"},
      {7 * kDay, "long ago"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIUtil::getTimeInterval(kNow - c.ago), c.expected) << c.ago;
}

TEST(UIUtil, TimeIntervalOrDateShowsTheDateFromAnHour) {
  testing_support::FrameStepper f(kNow);
  loadTimeUnitTexts();
  EXPECT_EQ(UIUtil::getTimeIntervalOrDate(kNow + kMinute), "just now");
  EXPECT_EQ(UIUtil::getTimeIntervalOrDate(kNow - 59 * kMinute), "59 min ago");
  // 65 minutes before midnight on 1 January is 22:55 on 31 December.
  EXPECT_EQ(UIUtil::getTimeIntervalOrDate(kNow - kHour - 5 * kMinute), "12.31 22:55");
  EXPECT_EQ(UIUtil::getTimeIntervalOrDate(kNow - 40 * kDay), "11.22 00:00");
}
