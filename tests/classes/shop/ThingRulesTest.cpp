// When each kind of the activity bar is on the bar and glows, over the player, the limits, the tables, the
// locks and the server clock.
#include "shop/ThingRules.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/DateTime.h"
#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"
#include "data/PayPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Clock.h"
#include "net/HttpHost.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "shop/RestoreEnergyThing.h"
#include "shop/ThingsManager.h"
#include "tests/classes/app/HubFixture.h"

namespace {

// Noon of 2 June 2014 in local time: inside the activity windows below.
std::int64_t at(int hour, int minute, int second, int day = 2) {
  // The day comes last and defaults to the 2nd, so at(11, 59, 59, 4) is one second before noon on
  // 4 June. The result is in seconds.
  return DateTime(day, 6, 2014, hour, minute, second).GetTimestamp();
}

// The rules take no arguments and read shared state: the player, the data tables, the world
// parameters and the server clock. A test sets that state and then asks the rule, and TearDown
// puts the shared objects back so that nothing carries over.
struct ThingRules : HubFixture {
  void SetUp() override {
    HubFixture::SetUp();
    player(20);
    serverAt(at(12, 0, 0));
    // The role's clock is the server's, as at start-up.
    RuntimeLinks::shared().serverTimeMs = [] { return static_cast<long long>(HttpHost::Host()->getServerTime()); };
  }
  void TearDown() override {
    User::Self()->clear();
    DBTableBase<PayPrototype, int>::clear();
    DBTableBase<ActivityPrototype, int>::clear();
    WorldParPrototype::shared() = WorldParPrototype();
    HttpHost::Host()->setClockPair(0, 0);
    RuntimeLinks::shared().serverTimeMs = nullptr;
  }
  // The clock pair is in milliseconds, hence the factor of 1000, and ties the given server time to
  // the wall clock at this moment. Boundary cases differ by a single second, so the rule is asked
  // straight after setting it.
  static void serverAt(std::int64_t seconds) {
    HttpHost::Host()->setClockPair(seconds * 1000, engine::Clock::wallMs());
  }
  // Records how often something limited was used. In the cases below, type 4 is the paid bonus, 2
  // the card's bonus, 3 the free turn, and an offer is counted under its own pay type, such as
  // 202.
  static void limit(int type, int count) {
    merge(R"({"limit":[{"modifyType":1,"limitType":)" + std::to_string(type) + R"(,"count":)" + std::to_string(count) +
          "}]}");
  }
  // Fills both pairs of begin and end times with the same window, so a case gives the same answer
  // whichever pair the rule reads.
  static void activity(int id, const char* begin, const char* end) {
    Json::Value row;
    Json::Reader().parse(std::string(R"({"iD":)") + std::to_string(id) + R"(,"begintime1":")" + begin +
                             R"(","endtime1":")" + end + R"(","begintime2":")" + begin + R"(","endtime2":")" + end +
                             R"("})",
                         row);
    DBTableBase<ActivityPrototype, int>::addData(id, *ActivityPrototype::createByJson(row));
  }
  static void payRow(int id, int type) {
    addRow<PayPrototype>(R"({"iD":)" + std::to_string(id) + R"(,"type":)" + std::to_string(type) + "}");
  }
};

// One row of a rule table. The change in "given" is kept as a function so that it runs after the
// reset and not while the table is being built.
struct Case {
  const char* what;
  int kind;
  std::function<void()> given;
  bool shown;
  bool highlighted;
};

// The order matters: the reset clears what the last case left, then the case applies its change,
// and only then is the rule asked. Both answers are checked every time, since a kind can be shown
// without glowing.
void expectCases(const std::vector<Case>& cases, const std::function<void()>& reset) {
  for (const Case& c : cases) {
    reset();
    c.given();
    const thing_rules::Rule& rule = thing_rules::ruleOf(c.kind);
    EXPECT_EQ(rule.isShown(), c.shown) << c.kind << ": " << c.what;
    EXPECT_EQ(rule.isHighlighted(), c.highlighted) << c.kind << ": " << c.what;
  }
}

}  // namespace

TEST_F(ThingRules, PlayerStateAndLimits) {
  // Returns a function that sets the level later. Calling player(n) directly in the table would
  // change the player once, before any case ran.
  auto level = [](int n) { return [n] { player(n); }; };
  auto none = [] {};
  // A card is valid strictly before its end: at noon, 12:00:01 counts as valid and 12:00:00 does
  // not. Offers are rows of types such as 201 to 203, and one unused offer keeps the kind on the
  // bar; type 200 is not an offer.
  const std::vector<Case> cases = {
      {"a milepost still closed", 1, level(20), true, true},
      {"every milepost open", 1, level(40), false, true},
      {"news page off", 2, none, false, false},
      {"news page on", 2, [] { WorldParPrototype::shared().newsweb = true; }, true, false},
      {"paid, bonus due", 3, none, true, true},
      {"not paid", 3, [] { User::Self()->vipLevel = 0; }, true, false},
      {"bonus taken", 3, [] { limit(4, 1); }, false, false},
      {"no offer rows", 4, none, false, false},
      {"an unused offer", 4, [] { payRow(7, 202); }, true, false},
      {"the only offer used", 4, [] { payRow(7, 202), limit(202, 1); }, false, false},
      {"a used and an unused offer", 4, [] { payRow(6, 201), payRow(8, 203), limit(201, 1); }, true, false},
      {"a row of another type", 4, [] { payRow(9, 200); }, false, false},
      {"no card", 5, none, true, false},
      {"a valid card", 5, [] { User::Self()->monthVipTime = static_cast<int>(at(12, 0, 1)); }, true, true},
      {"a card that ends now", 5, [] { User::Self()->monthVipTime = static_cast<int>(at(12, 0, 0)); }, true, false},
      {"a valid card, bonus taken", 5, [] { User::Self()->monthVipTime = static_cast<int>(at(13, 0, 0)), limit(2, 1); },
       true, false},
      {"daily reward due", 6, [] { User::Self()->dailyReward[0] = true; }, true, true},
      {"daily reward taken", 6, none, false, false},
      {"arena reward due", 7, [] { User::Self()->arenaRank = 4, User::Self()->arenaRewardRank = 4; }, true, true},
      {"no arena reward rank", 7, [] { User::Self()->arenaRank = 4; }, false, false},
      {"free turn left", 13, none, true, true},
      {"free turn used", 13, [] { limit(3, 1); }, true, false},
      {"always", 17, none, true, true},
      {"always", 18, none, true, true},
      {"always", 101, none, true, true},
  };
  // Each case starts from a level 20 player with the news page off and no pay rows, so it needs to
  // name just its own difference. The page flag and the pay table are not part of the player and
  // are reset separately.
  expectCases(cases, [] {
    User::Self()->clear();
    player(20);
    WorldParPrototype::shared().newsweb = false;
    DBTableBase<PayPrototype, int>::clear();
  });
}

// Activity 1 drives kind 8, activity 3 kind 9 and activity 102 kind 15; kind 10 has no row and
// stays off. Both ends of a window count as inside. Kind 15 differs in that it is on the bar
// before its window and merely starts to glow when it opens.
TEST_F(ThingRules, ActivitiesByTheServerClock) {
  activity(1, "2014-06-01-00:00:00", "2014-06-02-12:00:00");
  activity(3, "2014-06-02-12:00:00", "2014-06-09-00:00:00");
  activity(102, "2014-06-02-12:00:01", "2014-06-09-00:00:00");
  auto now = [](std::int64_t s) { return [s] { serverAt(s); }; };
  const std::vector<Case> cases = {
      {"red envelope, last second", 8, now(at(12, 0, 0)), true, false},
      {"red envelope, one after", 8, now(at(12, 0, 1)), false, false},
      {"rank competition, first second", 9, now(at(12, 0, 0)), true, false},
      {"rank competition, one before", 9, now(at(11, 59, 59)), false, false},
      {"level competition without a row", 10, now(at(12, 0, 0)), false, false},
      {"grass, one before", 15, now(at(12, 0, 0)), true, false},
      {"grass, first second", 15, now(at(12, 0, 1)), true, true},
  };
  // Nothing needs a reset here, because each case sets the clock, the one thing that varies.
  expectCases(cases, [] {});
}

// The limit's own second still counts, and a limit of 0 means off. The year 2100 value is above
// 2147483647, so cutting either side to 32 bits would turn it negative and break the comparison.
TEST_F(ThingRules, TimeLimitedAchievementsThroughTheirLastSecondIn64Bits) {
  const std::int64_t past2038 = 4102444800LL;  // 2100-01-01 UTC
  const struct {
    std::int64_t now;
    long long limit;
    bool on;
  } cases[] = {{at(12, 0, 0), at(12, 0, 0), true},
               {at(12, 0, 1), at(12, 0, 0), false},
               {at(12, 0, 0), 0, false},
               {past2038 - 1, past2038, true},
               {past2038 + 1, past2038, false}};
  for (const auto& c : cases) {
    serverAt(c.now);
    User::Self()->limitTime = c.limit;
    EXPECT_EQ(thing_rules::ruleOf(11).isShown(), c.on) << c.now << " " << c.limit;
    EXPECT_EQ(thing_rules::ruleOf(11).isHighlighted(), c.on) << c.now << " " << c.limit;
  }
}

// Both ends are excluded, unlike the activity windows: noon on the 2nd is off and one second later
// is on, and the return window ends the same way on the 4th. The kind does not glow even when it
// is shown.
TEST_F(ThingRules, RefundStrictlyInsideItsWindows) {
  WorldParPrototype& w = WorldParPrototype::shared();
  w.refundRechargeBegin = DateTime(2, 6, 2014, 12, 0, 0);
  w.refundRechargeEnd = DateTime(3, 6, 2014, 12, 0, 0);
  w.refundReturnBegin = DateTime(3, 6, 2014, 12, 0, 0);
  w.refundReturnEnd = DateTime(4, 6, 2014, 12, 0, 0);
  const struct {
    std::int64_t now;
    bool on;
  } cases[] = {{at(12, 0, 0), false}, {at(12, 0, 1), true}, {at(11, 59, 59, 4), true}, {at(12, 0, 0, 4), false}};
  for (const auto& c : cases) {
    serverAt(c.now);
    EXPECT_EQ(thing_rules::ruleOf(12).isShown(), c.on) << c.now - at(12, 0, 0);
    EXPECT_FALSE(thing_rules::ruleOf(12).isHighlighted());
  }
}

// The window is dated 1999 and the clock 2014, so the time of day alone decides. The closing
// second 13:00:00 is still inside. A used reward or a level too low for the lock gives stage 0,
// which stops the glow but leaves the kind on the bar.
TEST_F(ThingRules, MeditationGlowsInsideAnOpenUnusedWindowBehindItsLock) {
  WorldParPrototype& w = WorldParPrototype::shared();
  w.energyOpenTime1 = DateTime(1, 1, 1999, 12, 0, 0);
  w.energyCloseTime1 = DateTime(1, 1, 1999, 13, 0, 0);
  const struct {
    int level;
    bool unused;
    std::int64_t now;
    int stage;
  } cases[] = {{20, true, at(12, 0, 0), 1},
               {20, true, at(13, 0, 0), 1},
               {20, true, at(13, 0, 1), 0},
               {20, false, at(12, 30, 0), 0},
               {3, true, at(12, 30, 0), 0}};
  for (const auto& c : cases) {
    player(c.level);
    User::Self()->dailyReward[1] = c.unused;
    serverAt(c.now);
    EXPECT_EQ(RestoreEnergyThing::getStageIndex(), c.stage) << c.level << " " << c.now - at(12, 0, 0);
    EXPECT_TRUE(thing_rules::ruleOf(14).isShown());
    EXPECT_EQ(thing_rules::ruleOf(14).isHighlighted(), c.stage >= 1);
  }
}

// Asking for the rule of an unknown kind is allowed and gives one that is not shown. 102 is among
// them because it is an activity's id, not a kind.
TEST_F(ThingRules, UnknownKindsAnswerNothing) {
  for (int kind : {0, 19, 99, 100, 102}) {
    EXPECT_FALSE(thing_rules::isKnown(kind)) << kind;
    EXPECT_FALSE(thing_rules::ruleOf(kind).isShown()) << kind;
  }
  for (int kind : {1, 9, 18, 101}) EXPECT_TRUE(thing_rules::isKnown(kind)) << kind;
}
