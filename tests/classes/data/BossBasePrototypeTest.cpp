/*
 * Reads boss base rows from JSON and checks how the opening date becomes a timestamp and what
 * happens to bad rows. An unreadable date costs only the timestamp, while a row without required
 * columns is dropped whole.
 */
#include "data/BossBasePrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;

namespace {

std::string row(const char* begindate) {
  return std::string(R"({"iD": 1, "minrolelv": 20, "cycle": 7, "begintime": "12:00:00", "endtime": "13:30:00",
                         "begindate": ")") +
         begindate + "\"}";
}

}  // namespace

TEST(BossBasePrototype, GrandOpeningIsTheLocalDateInSeconds) {
  // The tests run with TZ=UTC.
  auto base = readRow<BossBasePrototype>(row("2014-02-13-10:30:00"));
  ASSERT_TRUE(base);
  EXPECT_EQ(base->minrolelv, 20);
  EXPECT_EQ(base->begintime, "12:00:00");
  EXPECT_EQ(base->endtime, "13:30:00");
  // 2014-02-13 starts at 1392249600, and 10:30 adds 37800 seconds. Another time zone would shift
  // the result.
  EXPECT_EQ(base->grandOpenTimestamp(), 1392287400L);
}

TEST(BossBasePrototype, AnUnreadableOpeningDateGivesMinusOneAndALogLine) {
  testing_support::LogCapture log;
  auto base = readRow<BossBasePrototype>(row("soon"));
  ASSERT_TRUE(base);
  EXPECT_EQ(base->grandOpenTimestamp(), -1);
  EXPECT_TRUE(log.containsText("begindate"));
}

TEST(BossBasePrototype, ARowWithoutItsTimesIsSkipped) {
  testing_support::LogCapture log;
  // This row lacks minrolelv, cycle and begindate; the log line names its id.
  EXPECT_FALSE(readRow<BossBasePrototype>(R"({"iD": 2, "begintime": "12:00:00", "endtime": "13:00:00"})"));
  EXPECT_TRUE(log.containsText("BossBasePrototype row 2 skipped"));
}
