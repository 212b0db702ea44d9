/*
 * Builds spans from separate fields and checks that comparison and the totals work on the combined
 * length. The constructor's meaning depends on its argument count: one is seconds, three start at
 * hours, and four or five start at days.
 */
#include "base/TimeSpan.h"

#include <gtest/gtest.h>

TEST(TimeSpan, FieldsAreKeptAndCompareByTotal) {
  EXPECT_TRUE(TimeSpan(0, 0, 0, 90) == TimeSpan(0, 0, 1, 30));
  EXPECT_TRUE(TimeSpan(1, 0, 0, 0) > TimeSpan(23, 59, 59));
  EXPECT_TRUE(TimeSpan(0, 0, 0, 0, 999) < TimeSpan(1));
  EXPECT_TRUE(TimeSpan(60) <= TimeSpan::FromMinutes(1));
  EXPECT_TRUE(TimeSpan(60) >= TimeSpan::FromMinutes(1));
}

TEST(TimeSpan, TotalsAreSixtyFourBit) {
  EXPECT_EQ(TimeSpan::FromDays(30000).GetTotalMilliseconds(), 30000LL * 86400000);
  // 86400000 + 7200000 + 180000 + 4000 + 5 = 93784005.
  EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).GetTotalMilliseconds(), 93784005);
}

TEST(TimeSpan, TotalSecondsTruncateAndTheLargerUnitsDivide) {
  EXPECT_EQ(TimeSpan::FromMilliseconds(1999).GetTotalSeconds(), 1);
  // Truncation goes towards zero, so -1.999 s gives -1 and not -2.
  EXPECT_EQ(TimeSpan::FromMilliseconds(-1999).GetTotalSeconds(), -1);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).GetTotalMinutes(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).GetTotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).GetTotalDays(), 1.5);
}

TEST(TimeSpan, InitReplacesEveryField) {
  TimeSpan s(5);
  s.Init(0, 1, 0, 0, 0);
  EXPECT_EQ(s.GetTotalMilliseconds(), 3600000);
}
