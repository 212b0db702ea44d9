// The competition panes and the time-limited achievements over their packaged layouts, against scripted replies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"
#include "engine/scene/Stage.h"
#include "engine/ui/CellList.h"
#include "engine/ui/TapItem.h"
#include "runtime/Countdown.h"
#include "runtime/SceneIds.h"
#include "shop/LevelCompetitionActivity.h"
#include "shop/RankCompetitionActivity.h"
#include "shop/RankCompetitionModel.h"
#include "shop/TaskActivity.h"
#include "shop/VipTaskModel.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

using Rows = DBTableBase<ActivityPrototype, int>;

// 2026-01-08 00:00:00 UTC; the windows below run from here.
constexpr std::int64_t kBegin = 1767830400;
// The last second of the seventh day, 1768435199, which matches endtime1 in the rows below. The
// reward window starts one second later and lasts one day, also counted to its last second.
constexpr std::int64_t kEnd = kBegin + 7 * 86400 - 1;
constexpr std::int64_t kRewardBegin = kEnd + 1;
constexpr std::int64_t kRewardEnd = kRewardBegin + 86400 - 1;

// The tests treat role 10002 as the player: its place 3 is the expected own rank. Its status 0
// marks a prize not yet taken, and the modify_time 0 of the first row gives a fixed date to check.
const char kRanking[] = R"({"errorCode": {"code": 0}, "rank_info": [
    {"role_id": 7, "role_name": "Astrid", "level": 30, "arena_rank": 1, "modify_time": 0},
    {"role_id": 8, "role_name": "Borin", "level": 25, "arena_rank": 2},
    {"role_id": 10002, "role_name": "Veteran", "level": 20, "arena_rank": 3, "status": 0}]})";

// Pins the time zone to UTC, so that the window texts land on the constants above and printed
// dates are the same on each machine.
struct ActivityPanesTest : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    setenv("TZ", "UTC", 1);
    // The C library takes over a changed TZ for certain only after tzset(), so it is called here
    // and again after the old value is restored.
    tzset();
    // The ids are the tags of the two competition panes: 2 for level and 3 for arena. Each pane
    // finds its window by its tag.
    for (int id : {2, 3}) {
      Json::Value row = parse(R"({"begintime1": "2026-01-08-00:00:00", "endtime1": "2026-01-14-23:59:59",
                                  "begintime2": "2026-01-15-00:00:00", "endtime2": "2026-01-15-23:59:59"})");
      row["iD"] = id;
      Rows::addData(id, *ActivityPrototype::createByJson(row));
    }
    // 100 seconds into the activity; the task pane's countdown of 90 seconds below depends on
    // this.
    serverAt(kBegin + 100);
  }
  void TearDown() override {
    Rows::clear();
    ShopFixture::TearDown();
    // An unset TZ is removed again and not set to an empty text, which the C library would read as
    // UTC instead of the machine's own zone.
    if (savedTz)
      setenv("TZ", savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> savedTz;
  static void serverAt(std::int64_t seconds) {
    HttpHost::Host()->setClockPair(seconds * 1000, HttpHost::deviceTimeMs());
  }
  template <class Pane>
  Pane* open(int sceneId) {
    // Replies must be scripted before this call, because a pane sends its query as it opens.
    start(sceneId);
    f.stepFrames(2);
    return onStage<Pane>();
  }
  // A null node, or one that is not a tap item, reads as disabled, because the cast then gives
  // null.
  static bool enabled(engine::Node* node) {
    auto* item = dynamic_cast<engine::TapItem*>(node);
    return item && item->isEnabled();
  }
};

}  // namespace

TEST_F(ActivityPanesTest, TheArenaPaneListsTheRankingAndThePlayersOwnPlace) {
  reply("ActivityServlet", kRanking);
  merge(R"({"role": {"level": 0}})");
  auto* pane = open<RankCompetitionActivity>(kSceneRankCompetition);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->tag(), 3);
  // The body is URL-encoded and reads {"type":2}. The level pane asks for type 1, and a claim in
  // the arena pane sends type 4.
  EXPECT_EQ(bodies("ActivityServlet"), std::vector<std::string>{"data=%7B%22type%22%3A2%7D"});
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(pane->model()->arenaRank(), 3);
  EXPECT_EQ(text(named(pane, "_myRank")), "3");
  EXPECT_TRUE(shown(named(pane, "_inRank")));
  EXPECT_FALSE(shown(named(pane, "_notInRank")));
  // The arena pane hides a level below 1 behind a question mark, while the level pane prints the
  // same level as 0.
  EXPECT_EQ(text(named(pane, "_myLevel")), "?") << "below level 1";
  ASSERT_NE(pane->table(), nullptr);
  EXPECT_EQ(pane->table()->source()->cellCount(pane->table()), 3);
  engine::Node* row = pane->table()->source()->cellAt(pane->table(), 2);
  std::vector<std::string> cells;
  // The four texts sit under the cell's first child, inside its node with tag 1, and are numbered
  // 1 to 4: place, name, level and arena rank.
  for (int tag = 1; tag <= 4; ++tag) cells.push_back(text(row->children().at(0)->childByTag(1)->childByTag(tag)));
  EXPECT_EQ(cells, (std::vector<std::string>{"3", "Veteran", "20", "3"}));

  // This ranking lacks the player's role, so the rank falls back to 0 and the two hints change
  // places.
  reply("ActivityServlet", R"({"errorCode": {"code": 0}, "rank_info": [{"role_id": 7}]})");
  pane->activatePane();
  f.stepFrames(3);
  EXPECT_EQ(pane->model()->arenaRank(), 0);
  EXPECT_FALSE(shown(named(pane, "_inRank")));
  EXPECT_TRUE(shown(named(pane, "_notInRank")));
}

TEST_F(ActivityPanesTest, TheLevelPaneShowsLevelZeroAndTheReachedTime) {
  reply("ActivityServlet", kRanking);
  merge(R"({"role": {"level": 0}})");
  auto* pane = open<LevelCompetitionActivity>(kSceneLevelCompetition);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->tag(), 2);
  EXPECT_EQ(bodies("ActivityServlet"), std::vector<std::string>{"data=%7B%22type%22%3A1%7D"});
  f.stepFrames(3);
  EXPECT_EQ(text(named(pane, "_myLevel")), "0");
  EXPECT_EQ(pane->model()->levelRank(), 3);
  engine::Node* row = pane->table()->source()->cellAt(pane->table(), 0);
  // A modify_time of 0 is the start of 1970, which prints as 1 January, midnight, only because the
  // fixture fixed the zone to UTC.
  EXPECT_EQ(text(row->children().at(0)->childByTag(1)->childByTag(4)), "01-01 00:00");
}

TEST_F(ActivityPanesTest, TheClaimButtonOpensInsideTheRewardWindowForAnUntakenOwnRow) {
  reply("ActivityServlet", kRanking);
  auto* pane = open<RankCompetitionActivity>(kSceneRankCompetition);
  ASSERT_NE(pane, nullptr);
  f.stepFrames(3);
  // The button follows the reward window with both edges included, given that the own prize is
  // untaken. updateCountdown() is called by hand so that the test need not wait for the pane's
  // timer.
  struct Case {
    std::int64_t now;
    bool enabled;
  } cases[] = {{kRewardBegin - 1, false}, {kRewardBegin, true}, {kRewardEnd, true}, {kRewardEnd + 1, false}};
  for (const Case& c : cases) {
    serverAt(c.now);
    pane->updateCountdown();
    EXPECT_EQ(enabled(named(pane, "_rewardButton")), c.enabled) << c.now;
  }

  serverAt(kRewardBegin);
  reply("ActivityServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 500}, "drop": {"coin": 300}})");
  pane->getRewardClicked(nullptr);
  EXPECT_TRUE(gm->isIndicatorActived());
  EXPECT_EQ(bodies("ActivityServlet").back(), "data=%7B%22type%22%3A4%7D");
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  // The coins come from the reply's "role" block, which holds the new total of 500; the 300 under
  // "drop" must not be added on top.
  EXPECT_EQ(User::Self()->coin, 500);
  EXPECT_FALSE(pane->model()->hasArenaRankReward());
  pane->updateCountdown();
  // The clock still stands at the start of the reward window, so the button is off because of the
  // claim and not because of the time.
  EXPECT_FALSE(enabled(named(pane, "_rewardButton"))) << "the own row is marked taken";

  // A refused claim must show the server's text and also take the busy indicator away, or the
  // screen would stay blocked.
  reply("ActivityServlet", R"({"errorCode": {"code": 9, "desc": "prize taken"}})");
  pane->getRewardClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(messages(), std::vector<std::string>{"prize taken"});
  EXPECT_FALSE(gm->isIndicatorActived());
}

TEST_F(ActivityPanesTest, TheCountdownsTurnToTheTimeOverHintAtTheEndSecond) {
  reply("ActivityServlet", kRanking);
  auto* arena = open<RankCompetitionActivity>(kSceneRankCompetition);
  ASSERT_NE(arena, nullptr);
  // Before the begin, the arena pane counts to the begin, 90 seconds here; from the begin on it
  // counts to the end, 604799 seconds. At the end second nothing is left, so the hint already
  // replaces the countdown.
  struct Phase {
    std::int64_t now;
    bool opening, remaining, over;
    std::int64_t left;
  } phases[] = {{kBegin - 90, true, false, false, 90},
                {kBegin, false, true, false, kEnd - kBegin},
                {kEnd, false, false, true, 0}};
  for (const Phase& p : phases) {
    serverAt(p.now);
    arena->updateCountdown();
    EXPECT_EQ(shown(named(arena, "_openLabel")), p.opening) << p.now;
    EXPECT_EQ(shown(named(arena, "_remainLabel")), p.remaining) << p.now;
    EXPECT_EQ(shown(named(arena, "_timeoverHint")), p.over) << p.now;
    EXPECT_EQ(shown(named(arena, "_countdown")), !p.over) << p.now;
    if (!p.over) EXPECT_EQ(text(named(arena, "_countdown")), countdownUpToMinute(static_cast<int>(p.left)));
  }

  auto* level = open<LevelCompetitionActivity>(kSceneLevelCompetition);
  ASSERT_NE(level, nullptr);
  serverAt(kBegin - 90);
  level->updateCountdown();
  // Unlike the arena pane, the level pane has a single countdown to the end: 604799 + 90 = 604889
  // seconds.
  EXPECT_EQ(text(named(level, "_countdown")), countdownUpToMinute(static_cast<int>(kEnd - kBegin + 90)))
      << "before the begin it counts to the end";
  EXPECT_TRUE(shown(named(level, "_countdownLabel")));
  serverAt(kEnd);
  level->updateCountdown();
  EXPECT_FALSE(shown(named(level, "_countdownLabel")));
  EXPECT_TRUE(shown(named(level, "_timeoverHint")));
}

TEST_F(ActivityPanesTest, AFailedQueryShowsItsTextAndFreesTheScreen) {
  reply("ActivityServlet", R"({"errorCode": {"code": 3, "desc": "busy"}})");
  auto* pane = open<LevelCompetitionActivity>(kSceneLevelCompetition);
  ASSERT_NE(pane, nullptr);
  f.stepFrames(3);
  EXPECT_EQ(messages(), std::vector<std::string>{"busy"});
  EXPECT_FALSE(gm->isIndicatorActived());
}

// Ten tasks go in and the ids 1 and 2 are filtered out, leaving eight. The deadline comes from the
// player's limitTime and not from an activity row.
TEST_F(ActivityPanesTest, TheTaskPaneListsTasksAboveOneThousandAndCountsToTheDeadline) {
  for (int id : {1, 2, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}) {
    VipTaskPrototype row;
    row.id = id;
    row.seat = id;
    DBTableBase<VipTaskPrototype, int>::addData(id, row);
  }
  // 190 seconds after the begin, with the clock at 100, leaves the 90 seconds checked below.
  merge(R"({"role": {"limitTime": )" + std::to_string(kBegin + 190) + "}}");
  reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 1001, "status": 0}]})");
  auto* pane = open<TaskActivity>(kSceneTaskActivity);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->tag(), 4);
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  std::vector<int> ids;
  for (const VipTaskPrototype& row : pane->source().rows()) ids.push_back(row.id);
  EXPECT_EQ(ids.size(), 8u);
  for (int id : ids) EXPECT_GT(id, 1000);

  pane->updateCountdown();
  EXPECT_EQ(text(named(pane, "_countdown")), countdownUpToMinute(90));
  EXPECT_FALSE(shown(named(pane, "_timeoverHint")));
  // At the deadline second itself the time is already over, as with the competition panes.
  serverAt(kBegin + 190);
  pane->updateCountdown();
  EXPECT_TRUE(shown(named(pane, "_timeoverHint")));
  EXPECT_FALSE(shown(named(pane, "_countdownLabel")));

  engine::CellList* table = pane->table();
  ASSERT_NE(table, nullptr);
  // Scrolls 40 points away from the lower limit, so that a reload which jumps back to that end
  // would show up as a changed offset.
  table->setOffset(engine::Point(table->offset().x, table->minOffset().y + 40), false);
  const engine::Point before = table->offset();
  reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 1001, "status": 1}], "drop": {}})");
  // Claims through the model, and the reply changes the task's status. The list is refreshed from
  // it and must stay where the player scrolled.
  pane->model()->getReward(1001);
  f.stepFrames(3);
  EXPECT_EQ(table->offset().y, before.y) << "the list keeps its place";
}

// The only task has id 3, which the filter drops. The pane must still open and simply hold no
// rows.
TEST_F(ActivityPanesTest, TheTaskPaneIsEmptyWithoutTasksAboveOneThousand) {
  VipTaskPrototype row;
  row.id = 3;
  DBTableBase<VipTaskPrototype, int>::addData(3, row);
  reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": []})");
  auto* pane = open<TaskActivity>(kSceneTaskActivity);
  ASSERT_NE(pane, nullptr);
  f.stepFrames(3);
  EXPECT_TRUE(pane->source().rows().empty());
}
