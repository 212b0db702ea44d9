/*
 * Reads one activity row from JSON and checks that its four numbered time columns end up in a map
 * under descriptive names.
 */
#include "data/ActivityPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(ActivityPrototype, KeepsItsFourTimesByName) {
  // The last time is a number instead of a text, and it is kept as an empty string without costing
  // the row.
  auto row = readRow<ActivityPrototype>(
      R"({"iD": 101, "begintime1": "2026-01-01-00:00:00", "endtime1": "2026-01-07-23:59:59",
          "begintime2": "2026-01-08-00:00:00", "endtime2": 5})");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->getId(), 101);
  EXPECT_EQ(row->times, (std::map<std::string, std::string>{{"activityBeginTime", "2026-01-01-00:00:00"},
                                                            {"activityEndTime", "2026-01-07-23:59:59"},
                                                            {"rewardBeginTime", "2026-01-08-00:00:00"},
                                                            {"rewardEndTime", ""}}));
}
