/*
 * Drives the world boss model without a server: replies are built as JSON envelopes and handed
 * straight to its callbacks, while the fixture sets the server clock and fills the schedule
 * tables. Notifications land in a list of names, so a test can count what was posted as well as
 * read the model's fields. Timed behaviour, such as the cooldown and the delayed fight message,
 * advances only when a test steps frames. Schedule tests move the server clock instead and ask the
 * model again.
 */
#include "modes/boss/DungeonModel.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "data/BossBasePrototype.h"
#include "data/BossWarPrototype.h"
#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Clock.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "net/JsonResponse.h"
#include "tests/support/FrameStepper.h"

namespace {

Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

// 2026-01-05 is a Monday; the clock starts there at 20:10 UTC, inside the window 20:00-20:30.
constexpr std::int64_t kMonday2010 = 1767643800000LL;

// Adds one position of the boss war. The starttime is the weekday from which it opens, 1 being
// Monday, and preIndex names the position that must be passed first, 0 meaning none.
void addWarRow(int id, int index, int preIndex, int starttime) {
  Json::Value row = parse(R"({"team": 1, "bossid1": 610001, "bossid2": 0, "bossid3": 610010,
    "dungeonname": "n", "dungeondescription": "d", "dungeonRes": "Dungeon_Marker1", "dungeonIcon": "Dungeon_Icon1",
    "battlescene": "BattleScene_Boss"})");
  row["iD"] = id;
  row["index"] = index;
  row["preIndex"] = preIndex;
  row["starttime"] = starttime;
  DBTableBase<BossWarPrototype, int>::addData(id, *BossWarPrototype::createByJson(row));
}

struct DungeonModelTest : ::testing::Test {
  void SetUp() override {
    // The window texts carry no time zone, so local time is pinned to UTC to agree with the server
    // times used here. tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::Stage::shared().runFirst(engine::Scene::create());
    DBTableBase<BossBasePrototype, int>::addData(
        1, *BossBasePrototype::createByJson(parse(R"({"iD": 1, "minrolelv": 10, "begintime": "20:00:00",
          "endtime": "20:30:00", "begindate": "2026-01-05-20:00:00"})")));
    // Positions 1, 2 and 3 open from Monday, Wednesday and Friday, and each later one needs its
    // predecessor passed.
    addWarRow(1, 1, 0, 1);
    addWarRow(2, 2, 1, 3);
    addWarRow(3, 3, 2, 5);
    setServerTime(kMonday2010);
    model = DungeonModel::create(1);
    for (const char* name : {notification::kBossFightInfoGot, notification::kBossFightInfoGotFailed,
                             notification::kFightCdUpdate, notification::kEncouraged})
      engine::Notifier::shared().observe(ear.get(), name, [this, name](engine::RefCounted*) { heard.push_back(name); });
  }
  // The observers capture the fixture, so they must be gone before it is destroyed.
  void TearDown() override { engine::Notifier::shared().removeAll(ear.get()); }

  // Pairs a server time with the current wall time. The schedule checks then see the chosen server
  // time whatever the real date is.
  void setServerTime(std::int64_t ms) { HttpHost::Host()->setClockPair(ms, engine::Clock::wallMs()); }
  // Wraps the data in an envelope and passes it to the fight info callback. The error object is
  // added for a nonzero code alone, so code 0 looks like a plain success.
  void fightInfo(int code, const std::string& data) {
    Json::Value envelope(Json::objectValue);
    envelope["data"] = parse(data);
    if (code != 0) {
      envelope["error"]["code"] = code;
      envelope["error"]["desc"] = "refused";
    }
    engine::Retained<JsonResponse> r(new JsonResponse(envelope));
    // Drops the reference that came with new; the Retained holder keeps the response alive through
    // the callback.
    r->release();
    model->bossFightInfoCB(nullptr, r.get());
  }
  void baseInfo(const std::string& data) { model->baseInfo = parse(data); }
  int count(const char* name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }

  testing_support::FrameStepper f;
  engine::Retained<DungeonModel> model;
  engine::Retained<engine::RefCounted> ear{engine::BoxedInt::create(0)};
  std::vector<std::string> heard;
};

}  // namespace

TEST_F(DungeonModelTest, FightInfoWith842IsASuccess) {
  fightInfo(842, R"({"fight_cd": 12})");
  EXPECT_FLOAT_EQ(model->fightCD, 12);
  EXPECT_EQ(count(notification::kBossFightInfoGot), 1);
  // Another error code is a real failure: its fight_cd of 40 is not taken over, the earlier 12
  // stays, and the failure notification goes out instead.
  fightInfo(5, R"({"fight_cd": 40})");
  EXPECT_FLOAT_EQ(model->fightCD, 12);
  EXPECT_EQ(count(notification::kBossFightInfoGotFailed), 1);
}

TEST_F(DungeonModelTest, APushWithoutBossesKeepsTheHitPointsButTakesTheRest) {
  fightInfo(0, R"({"boss_fight_msg": [{"boss_id": 610001, "boss_hp": 500, "boss_max_hp": 2000, "status": 1}]})");
  // This reply has no boss_fight_msg key at all, which differs from an empty list: the stored hit
  // points must survive it.
  fightInfo(0, R"({"fight_cd": 3, "boss_score": [{"rank": 3, "name": "a"}, {"rank": 1, "name": "b"},
                   {"rank": 3, "name": "c"}], "user_score": {"rank": 2, "name": "me", "score": 9},
                   "power_count": 2})");
  EXPECT_EQ(model->getBossHp(610001), 500);
  EXPECT_EQ(model->getBossMaxHp(610001), 2000);
  // A boss that was never reported has 0 hit points.
  EXPECT_EQ(model->getBossHp(1), 0);
  EXPECT_FLOAT_EQ(model->fightCD, 3);
  ASSERT_EQ(model->battleScores.size(), 3u);
  // Scores are sorted by rank, and equal ranks keep their order of arrival: ranks 3, 1, 3 for a,
  // b, c become b, a, c.
  EXPECT_EQ(model->battleScores[0].name, "b");
  EXPECT_EQ(model->battleScores[1].name, "a");
  EXPECT_EQ(model->battleScores[2].name, "c");
  EXPECT_EQ(model->userScore.score, 9);
  EXPECT_EQ(model->powerCount, 2);
}

TEST_F(DungeonModelTest, AFightMessageArrivesFiveSecondsLaterAndTheQueueKeepsThirty) {
  // New messages go to the front, so after the loop old29 leads and old0 is last. The thirty
  // entries fill the queue, and the next message pushes old0 out.
  for (int i = 0; i < 30; ++i) model->appendBattleMessage("old" + std::to_string(i));
  fightInfo(0, R"({"fight_message": "Bob hit"})");
  // The reply posts at once, and the message posts the same notification a second time when it
  // arrives. At 4.5 s it is still held back, at 5.5 s it is there.
  EXPECT_EQ(count(notification::kBossFightInfoGot), 1);
  f.stepFor(4.5f);
  EXPECT_EQ(model->battleMessages.front(), "old29");
  f.stepFor(1.0f);
  EXPECT_EQ(count(notification::kBossFightInfoGot), 2);
  EXPECT_EQ(model->battleMessages.front(), "Bob hit");
  EXPECT_EQ(model->battleMessages.size(), 30u);
  EXPECT_EQ(model->battleMessages.back(), "old1");
}

TEST_F(DungeonModelTest, TheCooldownPostsOnEachWholeSecondAndAtZero) {
  // From 2.5 the first 0.45 s stay above 2, so nothing is posted. The next 0.2 s pass 2 for the
  // first post, and the last 3 s pass 1 and reach 0 for two more. The steps after zero post
  // nothing, and the value stops at 0 instead of going negative.
  model->fightCD = 2.5f;
  f.stepFor(0.45f, 0.1f);
  EXPECT_EQ(count(notification::kFightCdUpdate), 0);
  f.stepFor(0.2f, 0.1f);
  EXPECT_EQ(count(notification::kFightCdUpdate), 1);
  f.stepFor(3.0f, 0.1f);
  EXPECT_EQ(count(notification::kFightCdUpdate), 3);
  EXPECT_FLOAT_EQ(model->fightCD, 0);
}

TEST_F(DungeonModelTest, FinishedOnlyWhenEveryListedBossIsDead) {
  // Before any boss list has arrived the dungeon is unfinished, yet a list that arrives empty
  // counts as finished. Losing that difference would show a victory before the first reply.
  EXPECT_FALSE(model->dungeonFinished());
  fightInfo(0, R"({"boss_fight_msg": []})");
  EXPECT_TRUE(model->dungeonFinished());
  fightInfo(0, R"({"boss_fight_msg": [{"boss_id": 7, "status": 0}, {"boss_id": 8, "status": 1}]})");
  EXPECT_FALSE(model->dungeonFinished());
  EXPECT_TRUE(model->isBossKilled(7));
  EXPECT_FALSE(model->isBossKilled(8));
  // An unlisted boss is not reported as killed.
  EXPECT_FALSE(model->isBossKilled(9));
}

// Position 2 opens on Wednesday and stays open through Sunday, but just inside the daily window,
// whose two ends both belong to it. The offsets count from 20:10: minus 600000 ms is 20:00:00 and
// plus 1200000 ms is 20:30:00, while one second further out on either side is closed.
TEST_F(DungeonModelTest, APositionOpensFromItsWeekdayToSundayInsideTheWindow) {
  const std::int64_t day = 86400000;
  struct Case {
    std::int64_t serverMs;
    bool open;
  } cases[] = {
      {kMonday2010, false},                      // Monday
      {kMonday2010 + day, false},                // Tuesday
      {kMonday2010 + 2 * day, true},             // Wednesday
      {kMonday2010 + 6 * day, true},             // Sunday
      {kMonday2010 + 2 * day - 600000, true},    // exactly 20:00:00
      {kMonday2010 + 2 * day + 1200000, true},   // exactly 20:30:00
      {kMonday2010 + 2 * day + 1201000, false},  // 20:30:01
      {kMonday2010 + 2 * day - 601000, false},   // 19:59:59
  };
  for (const Case& c : cases) {
    setServerTime(c.serverMs);
    EXPECT_EQ(model->isOpen(2), c.open) << c.serverMs;
  }
}

TEST_F(DungeonModelTest, TheChosenPositionFallsBackToOne) {
  // With position 1 passed on a Wednesday, position 2 is both open and unlocked, so it is chosen.
  baseInfo(R"({"boss_info": [{"index": 1, "status": 1}]})");
  setServerTime(kMonday2010 + 2 * 86400000LL);
  EXPECT_EQ(model->chooseDungeonPos(), 2);
  baseInfo(R"({"boss_info": [{"index": 1, "status": 1}, {"index": 2, "status": 1}]})");
  EXPECT_EQ(model->chooseDungeonPos(), 1);  // 3 is closed until Friday
  setServerTime(kMonday2010 - 3600000);     // before the window
  baseInfo("{}");
  EXPECT_EQ(model->chooseDungeonPos(), 1);
}

TEST_F(DungeonModelTest, APositionWithoutARowIsClosedLockedAndNameless) {
  // Position 9 has no table row. The queries must answer with closed, locked, an empty text or no
  // value rather than fail.
  EXPECT_FALSE(model->isOpen(9));
  EXPECT_TRUE(model->isLocked(9));
  EXPECT_EQ(model->getName(9), "");
  EXPECT_EQ(model->getDesc(9), "");
  EXPECT_FALSE(model->getBossProto(9).has_value());
  // Position 1 has no predecessor and is unlocked even before any base info. Position 2 unlocks
  // once the base info reports position 1 with status 1.
  EXPECT_FALSE(model->isLocked(1));
  EXPECT_TRUE(model->isLocked(2));
  baseInfo(R"({"boss_info": [{"index": 1, "status": 1, "boss_kill": [{"final_kill": "Ann"}, {"final_kill": "Bo"}]}]})");
  EXPECT_FALSE(model->isLocked(2));
  EXPECT_EQ(model->getKillerNames(1), (std::vector<std::string>{"Ann", "Bo"}));
  EXPECT_TRUE(model->getKillerNames(2).empty());
}

TEST_F(DungeonModelTest, EncouragementsCountAgainstTheLimit) {
  WorldParPrototype::shared().bosswaraddtimes = 3;
  WorldParPrototype::shared().bosswaraddeffect = 5;
  // At 3 of 3 encouragements none is left, and the bonus is 3 times 5, so 15 percent. One fewer
  // makes another available.
  model->powerCount = 3;
  EXPECT_FALSE(model->hasEncourageAvailable());
  EXPECT_EQ(model->getDamageBonusPercent(), 15);
  model->powerCount = 2;
  EXPECT_TRUE(model->hasEncourageAvailable());
}

TEST_F(DungeonModelTest, AnEncouragementReplyReachesThePlayerThroughTheMerge) {
  WorldParPrototype::shared().bosswaradditem = 100011;
  User::Self()->LoadFromJson(parse(R"({"role": {"coin": 50, "gold": 10}})"));
  // The reply carries coin, gold and item_num directly in its data, not in a role object as the
  // player's own state above does. The callback has to bring them into the player all the same.
  engine::Retained<JsonResponse> r(
      new JsonResponse(parse(R"({"data": {"power_count": 1, "coin": 40, "gold": 12, "item_num": 4}})")));
  r->release();
  int updates = 0;
  engine::Notifier::shared().observe(ear.get(), notification::kRoleUpdated, [&](engine::RefCounted*) { ++updates; });
  model->bossWarPowerCB(nullptr, r.get());
  EXPECT_EQ(User::Self()->coin, 40);
  EXPECT_EQ(User::Self()->gold, 12);
  EXPECT_EQ(DungeonModel::getMyItem(), 0);  // no such stack: the count is ignored
  EXPECT_EQ(model->powerCount, 1);
  // Coin and gold change together, yet the player's update is announced once.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(count(notification::kEncouraged), 1);
}

TEST_F(DungeonModelTest, ScheduleTextsAndWeekdays) {
  EXPECT_EQ(DungeonModel::getDungeonStartTimeStr(), "20:00");
  // Weekdays run from 1 for Monday to 7 for Sunday, unlike tm_wday in the C library, where Sunday
  // is 0.
  EXPECT_EQ(DungeonModel::getWeekDayStr(7), "周日");
  EXPECT_EQ(DungeonModel::getWeekDayStr(1), "周一");
  // getWeekDayFrom takes seconds, hence the division of the millisecond constant by 1000.
  EXPECT_EQ(DungeonModel::getWeekDayFrom(kMonday2010 / 1000), 1);
  EXPECT_EQ(DungeonModel::getWeekDayFrom(kMonday2010 / 1000 + 6 * 86400), 7);
  EXPECT_TRUE(DungeonModel::isDungeonGrandOpened());
  // The begin date is Monday 20:00:00, ten minutes before the constant, so this is one millisecond
  // before the grand opening.
  setServerTime(kMonday2010 - 600001);
  EXPECT_FALSE(DungeonModel::isDungeonGrandOpened());
  // Without the schedule row the text is empty and access is refused, rather than open at any
  // time.
  DBTableBase<BossBasePrototype, int>::clear();
  EXPECT_EQ(DungeonModel::getDungeonStartTimeStr(), "");
  EXPECT_FALSE(DungeonModel::betweenBossStartAndEnd());
  EXPECT_FALSE(DungeonModel::userCanAccessDungeon());
}

TEST_F(DungeonModelTest, NeitherTheTimerNorThePushListenerKeepsTheModel) {
  model->subscribeBossFightInfo();
  engine::WeakRef<DungeonModel> weak(model.get());
  // Gives up the fixture's own reference. If the frame timer or the push subscription held the
  // model strongly, the weak reference would still find it after the two frames.
  model = nullptr;
  f.stepFrames(2);
  EXPECT_FALSE(weak);
}
