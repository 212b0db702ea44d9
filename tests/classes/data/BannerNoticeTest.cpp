/*
 * Checks a notice's read flag and its expiry, which compares a creation stamp with the manual
 * clock.
 */
#include "data/BannerNotice.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"

TEST(BannerNotice, StartsUnreadWithItsText) {
  BannerNotice notice("Server restarts at noon");
  EXPECT_EQ(notice.getMsg(), "Server restarts at noon");
  EXPECT_FALSE(notice.isRead());
  notice.setIsRead(true);
  EXPECT_TRUE(notice.isRead());
}

TEST(BannerNotice, ExpiresWhenMoreThanThreeHundredSecondsHavePassed) {
  engine::Clock::useManual(1767225600000LL);
  BannerNotice notice("hello");
  // The stamp is in seconds and the clock in milliseconds, so both name the same moment.
  notice.setCreateTimeStamp(1767225600L);
  engine::Clock::advance(300 * 1000);
  // Exactly 300 seconds is still in time; 301 is not.
  EXPECT_FALSE(notice.isOutOfTime());
  engine::Clock::advance(1000);
  EXPECT_TRUE(notice.isOutOfTime());
}

TEST(BannerNotice, AStampNeverSetIsOutOfTime) {
  engine::Clock::useManual(1767225600000LL);
  EXPECT_TRUE(BannerNotice("hello").isOutOfTime());
}
