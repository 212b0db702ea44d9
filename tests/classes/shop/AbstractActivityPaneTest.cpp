// The activity windows every pane and the activity bar read, on the server clock.
#include "shop/AbstractActivityPane.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"
#include "engine/base/Clock.h"
#include "engine/base/RefCounted.h"
#include "net/HttpHost.h"

namespace {

// Fills in the one method that needs a body, so that the pane can be created without a layout or a
// scene.
struct Pane : AbstractActivityPane {
  void activatePane() override {}
};

using Rows = DBTableBase<ActivityPrototype, int>;

// One row under id 2: the activity runs from 1 to 7 May, and the reward day, 8 May, follows
// without a gap. The table and the host's clock are global, so TearDown empties and resets them.
struct ActivityWindows : ::testing::Test {
  void SetUp() override {
    Json::Value row;
    Json::Reader().parse(
        R"({"iD": 2, "begintime1": "2014-05-01-00:00:00", "endtime1": "2014-05-07-23:59:59",
            "begintime2": "2014-05-08-00:00:00", "endtime2": "2014-05-08-23:59:59"})",
        row);
    Rows::addData(2, *ActivityPrototype::createByJson(row));
  }
  void TearDown() override {
    Rows::clear();
    HttpHost::Host()->setClockPair(0, 0);
  }
  static void serverAt(std::int64_t seconds) {
    // Pairs the server time in milliseconds with the device's present time, from which the host
    // works out the server clock.
    HttpHost::Host()->setClockPair(seconds * 1000, engine::Clock::wallMs());
  }
};

}  // namespace

TEST_F(ActivityWindows, OpenFromTheFirstSecondOfTheActivityThroughTheLastOfTheReward) {
  const std::int64_t begin = AbstractActivityPane::toTimestamp("2014-05-01-00:00:00");
  const std::int64_t end = AbstractActivityPane::toTimestamp("2014-05-08-23:59:59");
  // Eight whole days less one second, 691199, because the last second named in the row belongs to
  // the window.
  ASSERT_EQ(end - begin, 8 * 86400 - 1);
  const struct {
    std::int64_t at;
    bool open;
  } cases[] = {{begin - 1, false}, {begin, true}, {end, true}, {end + 1, false}};
  // Both edges are inside; one second before or after is outside.
  for (const auto& c : cases) {
    serverAt(c.at);
    EXPECT_EQ(AbstractActivityPane::activityIsOpen(2), c.open) << c.at - begin;
  }
  // There is no row 3, and an activity without a row counts as closed.
  EXPECT_FALSE(AbstractActivityPane::activityIsOpen(3));
}

TEST_F(ActivityWindows, APaneReadsItsOwnRowsFourTimes) {
  Pane* raw = new Pane;
  engine::Retained<Pane> pane(raw);
  raw->release();  // the handle keeps the one reference
  pane->init();
  // The tag is the key of the pane's row in the table.
  pane->setTag(2);
  EXPECT_EQ(pane->activityBeginTimestamp(), AbstractActivityPane::toTimestamp("2014-05-01-00:00:00"));
  EXPECT_EQ(pane->activityEndTimestamp(), AbstractActivityPane::toTimestamp("2014-05-07-23:59:59"));
  EXPECT_EQ(pane->rewardBeginTimestamp(), AbstractActivityPane::toTimestamp("2014-05-08-00:00:00"));
  EXPECT_EQ(pane->rewardEndTimestamp(), AbstractActivityPane::toTimestamp("2014-05-08-23:59:59"));
  EXPECT_EQ(pane->getTimestampBy("noSuchTime"), AbstractActivityPane::kMissingTime);

  pane->setTag(7);  // no such row
  // The largest signed 32-bit number, a moment in January 2038, stands in for each time of a
  // missing row.
  EXPECT_EQ(pane->activityBeginTimestamp(), 2147483647);
  EXPECT_EQ(pane->activityEndTimestamp(), 2147483647);
  EXPECT_EQ(pane->rewardBeginTimestamp(), 2147483647);
  EXPECT_EQ(pane->rewardEndTimestamp(), 2147483647);
}

// The pattern is strict: a date without a time, a space in place of the third hyphen and a
// trailing letter are all refused.
TEST(ActivityTimestamp, TextsOffThePatternReadAsMissingAndLateDatesDoNotOverflow) {
  for (const char* text : {"", "2014-05-01", "2014-05-01 00:00:00", "2014-05-01-00:00:00x", "tomorrow"})
    EXPECT_EQ(AbstractActivityPane::toTimestamp(text), AbstractActivityPane::kMissingTime) << text;
  EXPECT_GT(AbstractActivityPane::toTimestamp("2040-01-01-00:00:00"), 2147483647LL);
  // One day apart in 2040 must still be 86400 seconds, which a value clamped to a common maximum
  // would not give.
  EXPECT_EQ(AbstractActivityPane::toTimestamp("2040-01-02-00:00:00") -
                AbstractActivityPane::toTimestamp("2040-01-01-00:00:00"),
            86400);
}
