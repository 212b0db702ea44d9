/*
 * Pins down how DateTime checks, stores, converts and prints a calendar date with a time of day.
 * Its fields may hold values past their usual range, such as hour 24 or month 14, and are folded
 * into a real date when a timestamp is made. Comparisons and differences go through that
 * timestamp, in whole seconds. Expected timestamps are written as UTC, so they hold only with the
 * time zone the tests run under.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/Exception.h"

// The test program runs with TZ=UTC.
namespace {

// Returns the message of the refused date, or an empty text when the constructor accepts it, so
// one table can hold both outcomes.
std::string messageOf(int day, int month, int year, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
  try {
    DateTime d(day, month, year, hour, minute, second, ms);
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// Month is checked first, then day, hour, minute, second and millisecond. Several rows leave a
// later part wrong as well, which shows that the first failure decides: month 0 with day 0 and
// hour 25 reports the month. The upper limits 24, 60, 60 and 1000 are themselves accepted.
TEST(DateTime, InitValidatesEachPartInOrderWithItsMessage) {
  struct Case {
    int day, month, year, hour, minute, second, ms;
    const char* message;
  } cases[] = {
      {29, 2, 2016, 0, 0, 0, 0, ""},
      {29, 2, 2015, 0, 0, 0, 0, "Day 29 is not in month 2's range"},
      {29, 2, 2000, 0, 0, 0, 0, ""},
      {29, 2, 1900, 0, 0, 0, 0, "Day 29 is not in month 2's range"},
      {1, 13, 2014, 0, 0, 0, 0, "Month 13 is not in range"},
      {0, 0, 2014, 25, 0, 0, 0, "Month 0 is not in range"},
      {32, 1, 2014, 25, 0, 0, 0, "Day 32 is not in month 1's range"},
      {1, 1, 2014, 25, 61, 0, 0, "Hour 25 is not in valid range ( 0 - 24 )"},
      {1, 1, 2014, 24, 61, 0, 0, "Minute 61 is not in valid range ( 0 - 60 )"},
      {1, 1, 2014, 24, 60, -1, 0, "Second -1 is not in valid range ( 0 - 60 )"},
      {1, 1, 2014, 24, 60, 60, 1001, "Millisecond 1001 is not in valid range ( 0 - 1000 )"},
      {1, 1, 2014, 24, 60, 60, 1000, ""},
      {1, 1, -5, 0, 0, 0, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(messageOf(c.day, c.month, c.year, c.hour, c.minute, c.second, c.ms), c.message)
        << c.day << "." << c.month << "." << c.year;
}

TEST(DateTime, FailedInitLeavesTheDateUnchanged) {
  DateTime d(5, 3, 2016, 10, 20, 30);
  EXPECT_THROW(d.Init(29, 2, 2015, 0, 0, 0, 0), Exception);
  EXPECT_EQ(d.GetAsString(), "05.03.2016 - 10:20:30");
  // 29 days show that the leap-year state still belongs to 2016 and was not switched to 2015 by
  // the failed call.
  EXPECT_EQ(d.GetDaysOfMonth(2), 29);
}

TEST(DateTime, TimestampOfTwentyFourHoursIsTheNextMidnight) {
  EXPECT_EQ(DateTime(1, 1, 2014, 24, 0, 0).GetTimestamp(), DateTime(2, 1, 2014).GetTimestamp());
  EXPECT_EQ(DateTime(2, 1, 2014).GetTimestamp(), 1388620800L);
}

TEST(DateTime, TimestampRoundTripsThroughLocalTime) {
  const long leapDay = 1456704000L;  // 2016-02-29 00:00 UTC
  // 3723 seconds are 3600 + 120 + 3, hence 01:02:03.
  DateTime d(leapDay + 3723);
  EXPECT_EQ(d.GetAsString(), "29.02.2016 - 01:02:03");
  EXPECT_EQ(d.GetTimestamp(), leapDay + 3723);
  // Days of the year count from zero: 31 in January plus 28 before the 29th give 59. Weekdays
  // count from Sunday as 0, so 1 is a Monday.
  EXPECT_EQ(d.GetDayOfYear(), 59);
  EXPECT_EQ(d.GetDayOfWeek(), 1);
}

TEST(DateTime, TextIsSplitIntoDateAndTimeParts) {
  // The order is year, month, day and then the time. Milliseconds are not part of the text and
  // become 0.
  DateTime d(std::string("2014-3-7-08:09:10"));
  EXPECT_EQ(d.GetAsString(), "07.03.2014 - 08:09:10");
  EXPECT_EQ(d.millisecond(), 0);
  EXPECT_THROW(DateTime(std::string("1999")), Exception);
  EXPECT_THROW(DateTime(std::string("")), Exception);
  EXPECT_THROW(DateTime(std::string("2014-99999999999999999999-1-0:0:0")), Exception);
  // A number too large for an int is held at the largest int. As a year that is accepted, while
  // the oversized month above fails its range check.
  DateTime far(std::string("99999999999999999999-1-1-0:0:0"));
  EXPECT_EQ(far.year(), std::numeric_limits<int>::max());
  far.GetTimestamp();  // out of the C library's range, but defined
}

TEST(DateTime, DifferenceIsAbsoluteInSeconds) {
  DateTime a(1, 1, 2014), b(31, 1, 2014);
  TimeSpan diff = a - b;
  EXPECT_TRUE(diff > TimeSpan(1, 0, 0, 0));
  // The earlier date stands on the left, yet the span is positive; both orders give 30 days.
  EXPECT_EQ(diff.GetTotalDays(), 30);
  EXPECT_EQ((b - a).GetTotalSeconds(), 30 * 86400);
}

TEST(DateTime, AddDaysCountsCalendarDays) {
  struct Case {
    int day, month, year, add;
    const char* expected;
  } cases[] = {
      {1, 1, 2014, 31, "01.02.2014"}, {28, 2, 2016, 1, "29.02.2016"},  {28, 2, 2015, 1, "01.03.2015"},
      {1, 3, 2015, -1, "28.02.2015"}, {31, 12, 2014, 1, "01.01.2015"}, {1, 1, 2014, 365, "01.01.2015"},
      {1, 1, 2014, -1, "31.12.2013"}, {15, 6, 2014, 0, "15.06.2014"},
  };
  for (const auto& c : cases) {
    DateTime d(c.day, c.month, c.year);
    d.AddDays(c.add);
    EXPECT_EQ(d.GetShortDateString(), c.expected) << c.day << "." << c.month << "." << c.year << " + " << c.add;
  }
}

TEST(DateTime, AddDaysFoldsAMonthLeftOutOfRange) {
  DateTime d(10, 11, 2014);
  d.AddMonths(3);  // month 14 of 2014
  // AddMonths only adds to the month, 11 + 3 = 14, and leaves the year alone. The timestamp reads
  // this as February 2015.
  EXPECT_EQ(d.month(), 14);
  EXPECT_EQ(d.GetTimestamp(), DateTime(10, 2, 2015).GetTimestamp());
  d.AddDays(20);
  // From 10 February 2015, 20 days lead to day 30 of a month with 28, which is 2 March.
  EXPECT_EQ(d.GetShortDateString(), "02.03.2015");
}

TEST(DateTime, SmallerUnitsCarryIntoLargerOnesAndNormaliseOnConversion) {
  DateTime d(31, 12, 2014, 23, 59, 59, 500);
  d.AddMilliseconds(600);
  // 500 + 600 stays at 1100 without carrying into the seconds.
  EXPECT_EQ(d.millisecond(), 1100);
  d.AddSeconds(3600 * 25);  // one day and one hour
  EXPECT_EQ(d.GetShortDateString(), "01.01.2015");
  // 23 + 25 hours make 48, of which one day is carried and 24 is left, as 24 is a permitted hour.
  // The timestamp folds it into 2 January, 00:59:59, and the 1100 ms add nothing to it.
  EXPECT_EQ(d.hour(), 24);
  EXPECT_EQ(d.GetTimestamp(), DateTime(2, 1, 2015, 0, 59, 59).GetTimestamp());
}

TEST(DateTime, PlusLeavesItsLeftOperandUnchanged) {
  DateTime d(1, 1, 2014);
  DateTime later = d + TimeSpan(2, 3, 0, 0);
  EXPECT_EQ(d.GetAsString(), "01.01.2014 - 00:00:00");
  EXPECT_EQ(later.GetAsString(), "03.01.2014 - 03:00:00");
  d += TimeSpan(1, 0, 0, 0);
  EXPECT_EQ(d.GetShortDateString(), "02.01.2014");
}

TEST(DateTime, MinusASpanMovesBackAndLeavesTheOperand) {
  DateTime d(1, 3, 2016, 12, 0, 0, 250);
  DateTime earlier = d - TimeSpan(1, 12, 0, 1);
  // A day and a half back from noon on 1 March is midnight on 29 February, and one more second
  // gives 28 February. The operand's 250 ms do not survive in the result.
  EXPECT_EQ(earlier.GetAsString(), "28.02.2016 - 23:59:59");
  EXPECT_EQ(earlier.millisecond(), 0);
  EXPECT_EQ(d.GetAsString(), "01.03.2016 - 12:00:00");
}

TEST(DateTime, ComparisonsUseTheTimestamp) {
  DateTime a(1, 1, 2014, 24, 0, 0), b(2, 1, 2014), c(3, 1, 2014);
  // The fields differ, hour 24 on the 1st against hour 0 on the 2nd, but both name the same
  // second.
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a <= b && a >= b);
  EXPECT_TRUE(b < c && c > b);
  EXPECT_FALSE(c <= b);
}

TEST(DateTime, Texts) {
  DateTime d(5, 1, 2014, 7, 8, 9, 3);  // a Sunday
  EXPECT_EQ(d.GetShortTimeString(), "07:08:09");
  // Milliseconds are padded to two digits, so 3 prints as 03; the year is not padded at all, as
  // 987 shows below.
  EXPECT_EQ(d.GetLongTimeString(), "07:08:09:03");
  EXPECT_EQ(d.GetShortDateString(), "05.01.2014");
  EXPECT_EQ(d.GetLongDateString(), "Sunday, January 5, 2014");
  EXPECT_EQ(DateTime(7, 1, 2014).GetLongDateString(), "Tuesday, January 7, 2014");
  EXPECT_EQ(DateTime(1, 1, 987).GetShortDateString(), "01.01.987");
}

TEST(DateTime, NamesAndTheirRanges) {
  DateTime d(1, 1, 2014);
  EXPECT_EQ(d.GetNameOfDay(0), "Sunday");
  EXPECT_EQ(d.GetNameOfDay(1), "Monday");
  EXPECT_EQ(d.GetNameOfDay(2), "Tuesday");
  EXPECT_EQ(d.GetNameOfDay(6), "Saturday");
  // Both 0 and 7 mean Sunday, so either way of numbering the week works.
  EXPECT_EQ(d.GetNameOfDay(7), "Sunday");
  EXPECT_EQ(d.GetNameOfMonth(12), "December");
  try {
    d.GetNameOfDay(8);
    // Reached only when nothing was thrown, which would otherwise let the test pass unnoticed.
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Day 8 is not in valid weekday range ( 0 - 7 )");
  }
  try {
    d.GetNameOfMonth(0);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Month 0 is not in valid range ( 1 - 12 )");
  }
}

TEST(DateTime, DaysOfMonthFollowTheYear) {
  EXPECT_EQ(DateTime(1, 1, 2016).GetDaysOfMonth(2), 29);
  EXPECT_EQ(DateTime(1, 1, 2015).GetDaysOfMonth(2), 28);
  EXPECT_EQ(DateTime(1, 1, 2015).GetDaysOfMonth(4), 30);
  // A month outside 1 to 12 gives -1 here, where GetNameOfMonth throws.
  EXPECT_EQ(DateTime(1, 1, 2015).GetDaysOfMonth(13), -1);
  DateTime d(1, 1, 2015);
  d.AddYears(1);
  // Adding a year must renew the leap-year state: 2015 becomes 2016, and February grows from 28 to
  // 29 days.
  EXPECT_EQ(d.GetDaysOfMonth(2), 29);
  EXPECT_TRUE(DateTime::IsYearLeapYear(2000));
  EXPECT_FALSE(DateTime::IsYearLeapYear(1900));
}

TEST(DateTime, RangeChecksAreInclusive) {
  EXPECT_TRUE(DateTime::IsValidHour(24));
  EXPECT_FALSE(DateTime::IsValidHour(25));
  EXPECT_TRUE(DateTime::IsValidMinute(60));
  EXPECT_TRUE(DateTime::IsValidSecond(0));
  EXPECT_TRUE(DateTime::IsValidMillisecond(1000));
  EXPECT_TRUE(DateTime::IsValidWeekday(7));
  EXPECT_FALSE(DateTime::IsValidWeekday(-1));
  EXPECT_TRUE(DateTime::IsValidYear(0));
  EXPECT_FALSE(DateTime::IsValidYear(-1));
}
