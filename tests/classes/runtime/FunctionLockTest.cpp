/*
 * Checks whether a JSON entry of conditions locks a game function for a given player. Each test
 * starts from the same maps, star rewards and user data, and passes entries as text through
 * locked. An entry locks as soon as one of its level, map, VIP, tutorial or star conditions fails;
 * one without usable conditions leaves the function open. The star condition differs from the
 * others in asking for an exact total instead of a minimum.
 */
#include "runtime/FunctionLock.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>

#include "data/DBTableBase.h"
#include "data/MapPrototype.h"
#include "data/StarRewardPrototype.h"
#include "data/User.h"
#include "runtime/RuntimeLinks.h"
#include "tests/classes/data/FakeUserContext.h"

namespace {

Json::Value parse(const std::string& text) {
  Json::Value v;
  // A parse error is recorded as a test failure and the value is returned all the same. The
  // reader's default mode accepts a bare null or string as a whole document, which the condition
  // table below relies on.
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

void addStarReward(int id, int region, int condition) {
  StarRewardPrototype row;
  row.id = id;
  row.regionid = region;
  row.condition = condition;
  DBTableBase<StarRewardPrototype, int>::addData(id, row);
}

void addMap(int id, int levelRule) {
  MapPrototype row;
  row.id = id;
  row.type = 1;
  // Map ids carry their region in the hundreds: 101 / 100 gives region 1.
  row.regionID = id / 100;
  row.lvRule = levelRule;
  DBTableBase<MapPrototype, int>::addData(id, row);
}

// A level 9, VIP 1 player who passed map 101 with 3 stars and has 2 stars on map 102; region 1 holds maps
// 101 and 102, and map 102 needs 101 first; star rewards of region 1 ask for 3 and 5 stars.
struct FunctionLockTest : ::testing::Test {
  void SetUp() override {
    // Each pair is a map and the one that must be passed before it; map 103 waits for 102, which
    // the player has not passed.
    context.previous = {{101, 0}, {102, 101}, {103, 102}};
    context.regionMaps[1] = {101, 102};
    addMap(101, 1);
    addMap(102, 1);
    addMap(103, 1);
    addStarReward(1, 1, 3);
    addStarReward(2, 1, 5);
    addStarReward(3, 2, 9);
    // Map 102 has status 0 and so is not passed, but its 2 stars still count towards the region: 3
    // + 2 = 5.
    User::Self()->LoadFromJson(parse(R"({
      "role": {"roleId": 7, "level": 9, "vipLevel": 1},
      "pve": [{"modifyType": 1, "pveId": 101, "status": 1, "starPoint": 3},
              {"modifyType": 1, "pveId": 102, "status": 0, "starPoint": 2}]
    })"));
    RuntimeLinks::shared().hasDoneTutorial = [](const std::string& name) { return name == "1001"; };
  }
  bool locked(const std::string& entry) { return FunctionLock::isLocked(parse(entry)); }
  data_testing::FakeUserContext context;
};

}  // namespace

TEST_F(FunctionLockTest, LevelLimitIsInclusive) {
  EXPECT_TRUE(locked(R"({"level_limit": 10})"));
  EXPECT_FALSE(locked(R"({"level_limit": 9})"));
  User::Self()->LoadFromJson(parse(R"({"role": {"level": 10}})"));
  // The same limit of 10 that locked level 9 opens once the level equals it.
  EXPECT_FALSE(locked(R"({"level_limit": 10})"));
}

TEST_F(FunctionLockTest, EachConditionLocksWhenItFails) {
  struct Case {
    const char* entry;
    bool locked;
  } cases[] = {
      {R"({"map_limit": 0})", false},
      {R"({"map_limit": -5})", false},
      {R"({"map_limit": 102})", false},  // 101 passed
      {R"({"map_limit": 103})", true},   // 102 not passed
      {R"({"vip_limit": 1})", false},
      {R"({"vip_limit": 2})", true},
      {R"({"tutorial_limit": "1001"})", false},
      {R"({"tutorial_limit": "1002"})", true},
      {R"({"tips": "only a tip"})", false},
      {R"({})", false},
      {R"(null)", false},
      {R"("not an object")", false},
      // A condition of the wrong type sets none.
      {R"({"level_limit": "99", "vip_limit": 3.5, "tutorial_limit": 7})", false},
  };
  // The entry is printed on failure, since the rows share one assertion.
  for (const Case& c : cases) EXPECT_EQ(locked(c.entry), c.locked) << c.entry;
}

TEST_F(FunctionLockTest, HighestStarConditionOfARegion) {
  EXPECT_EQ(FunctionLock::highestStarCondition(1), 5);
  // Region 2 has a single reward row, asking for 9; region 4 has none, which gives 0 and not an
  // error.
  EXPECT_EQ(FunctionLock::highestStarCondition(2), 9);
  EXPECT_EQ(FunctionLock::highestStarCondition(4), 0);
}

TEST_F(FunctionLockTest, StarMapIsAnEquality) {
  // 3 + 2 stars in region 1 against a highest condition of 5: open.
  EXPECT_FALSE(locked(R"({"star_map": 1})"));
  // One more star than the rewards ask for locks it again.
  User::Self()->LoadFromJson(parse(R"({"pve": [{"modifyType": 1, "pveId": 102, "starPoint": 3}]})"));
  // Map 102 now has 3 stars, so the total is 3 + 3 = 6 against 5, and unequal means locked.
  EXPECT_TRUE(locked(R"({"star_map": 1})"));
  // A region without rows asks for 0 stars.
  EXPECT_FALSE(locked(R"({"star_map": 4})"));
  // No stars are held in region 2 while its reward asks for 9.
  EXPECT_TRUE(locked(R"({"star_map": 2})"));
}

TEST_F(FunctionLockTest, ConditionsBeforeTheStarsDecideFirst) {
  // Star map 4 alone would be open, so the lock can only come from level 9 being below 20.
  EXPECT_TRUE(locked(R"({"level_limit": 20, "star_map": 4})"));
  EXPECT_FALSE(locked(R"({"level_limit": 1, "vip_limit": 1, "tutorial_limit": "1001", "star_map": 4})"));
}
