/*
 * Compares three ways of writing a number of seconds with tables of expected texts: a clock form
 * with fixed places, and two forms with unit letters that stop at minutes or at seconds. The unit
 * forms take their letters from the localized texts, so those must be loaded first.
 */
#include "runtime/Countdown.h"

#include <gtest/gtest.h>

#include "tests/classes/runtime/LocalizedUnits.h"

// Hours are not carried into days: 90000 / 3600 gives "25:00:00", and three digits are allowed.
TEST(Countdown, SecondsToCountDownStringKeepsHoursPastADay) {
  struct Case {
    int seconds;
    const char* expected;
  } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {90000, "25:00:00"}, {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(secondsToCountDownString(c.seconds), c.expected) << c.seconds;
}

// Seconds are cut off, not rounded, so 3599 gives "59m" and less than a minute gives nothing.
// Zeros below the largest part stay: 3600 gives "1h0m".
TEST(Countdown, UpToMinuteStartsAtTheLargestPart) {
  loadTimeUnitTexts();
  struct Case {
    int seconds;
    const char* expected;
  } cases[] = {
      {0, ""}, {59, ""}, {60, "1m"}, {3599, "59m"}, {3600, "1h0m"}, {86400, "1d0h0m"}, {90061, "1d1h1m"},
  };
  for (const auto& c : cases) EXPECT_EQ(countdownUpToMinute(c.seconds), c.expected) << c.seconds;
}

// Only zero gives an empty text here. 86401 is one day and one second and keeps the zeros between
// them: "1d0h0m1s".
TEST(Countdown, UpToSecondStartsAtTheLargestPart) {
  loadTimeUnitTexts();
  struct Case {
    int seconds;
    const char* expected;
  } cases[] = {
      {0, ""}, {59, "59s"}, {61, "1m1s"}, {3600, "1h0m0s"}, {86401, "1d0h0m1s"},
  };
  for (const auto& c : cases) EXPECT_EQ(countdownUpToSecond(c.seconds), c.expected) << c.seconds;
}

// No texts are loaded here, so the key itself stands where the unit would be.
TEST(Countdown, UnitsFallBackToTheirKeysWithoutTexts) { EXPECT_EQ(countdownUpToSecond(59), "59msg_25"); }
