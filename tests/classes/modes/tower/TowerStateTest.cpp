/*
 * Checks how a tower reply becomes the static state of GeocentricAdventureScene, with no scene
 * made and no server. The tests build a reply from text or from a list of floor statuses, pass it
 * to loadTowerState, and then read the statics or look entries up by check point or friend index.
 * The statics outlast each call, so a load has to replace what the one before it left.
 */
#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>

#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "modes/tower/GeocentricAdventureScene.h"

namespace {

// EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. Malformed
// text is reported, and the caller still goes on.
Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

// A run of fifteen floors whose statuses are given from the first; the rest are 0.
Json::Value floors(std::initializer_list<int> statuses) {
  Json::Value state(Json::objectValue);
  state["towerMsg"] = Json::Value(Json::arrayValue);
  auto it = statuses.begin();
  for (int k = 0; k < 15; ++k) {
    Json::Value floor(Json::objectValue);
    // floors({1, 1, 1}) gives three passed floors and twelve with status 0.
    floor["status"] = it != statuses.end() ? *it++ : 0;
    state["towerMsg"].append(floor);
  }
  return state;
}

}  // namespace

TEST(TowerStateTest, TheCheckPointIsTheFirstFloorNotPassedOrTheBoxAtTheEnd) {
  // The first floor has check point 2, so three passed floors give 3 + 2 = 5 and all fifteen give
  // 17, whether the box waits or is taken. A reply without a list of floors gives 1, the empty
  // run.
  struct Case {
    Json::Value state;
    int checkPoint;
  } cases[] = {
      {floors({}), 2},
      {floors({1, 1, 1}), 5},
      {floors({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 17},
      {floors({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}), 17},
      {parse(R"({"towerMsg": "not a list"})"), 1},
      {Json::Value(), 1},
  };
  // The cases share the statics in this order, so the last two also show that 17 falls back to 1.
  for (const Case& c : cases) {
    GeocentricAdventureScene::loadTowerState(c.state);
    EXPECT_EQ(GeocentricAdventureScene::_currentCheckPoint, c.checkPoint) << c.state.toStyledString();
  }
}

TEST(TowerStateTest, HeroListsFollowTheReplyAndFriendsAreFoundByTheirIndex) {
  GeocentricAdventureScene::loadTowerState(parse(R"({
    "towerMsg": [{"status": 0, "curFriend": 7}],
    "formation": [{"level": 9, "skinId": 500411, "rarity": 2, "index": 1, "curHP": 10, "maxHP": 20},
                  {"level": 8, "skinId": 500511, "rarity": 1, "index": 2}],
    "friends": [{"index": 7, "roleId": 3, "roleName": "Ann", "roleLevel": 30, "skin_id": 500611, "cardRarity": 3,
                 "friendStatus": 0, "useStatus": 1, "equips": [{"equipId": 401001, "equipLevel": 4}]},
                {"index": 6, "roleName": "Bo", "friendStatus": 1}]})"));
  // The size is asserted first because the lines below index into the list.
  ASSERT_EQ(GeocentricAdventureScene::s_gaBattleUserHeroes.size(), 2u);
  EXPECT_EQ(GeocentricAdventureScene::s_gaBattleUserHeroes[0].skinId, 500411);
  EXPECT_EQ(GeocentricAdventureScene::s_gaBattleUserHeroes[1].index, 2);
  ASSERT_EQ(GeocentricAdventureScene::s_gaBattleFriendHeroes.size(), 2u);
  const GABattleFriendHero& ann = GeocentricAdventureScene::s_gaBattleFriendHeroes[0];
  EXPECT_EQ(ann.level, 30);
  EXPECT_EQ(ann.rarity, 3);
  EXPECT_EQ(ann.roleName, "Ann");
  ASSERT_EQ(ann.equipIds.size(), 1u);
  EXPECT_EQ(ann.equipLevels[0], 4);
  // Index 6 is at position 1 and index 7 at position 0, so a lookup by position would fail here.
  EXPECT_EQ(GeocentricAdventureScene::getFriendValueByIndex(6)["roleName"].asString(), "Bo");
  EXPECT_EQ(GeocentricAdventureScene::getFriendValueByIndex(7)["roleId"].asInt(), 3);
  EXPECT_TRUE(GeocentricAdventureScene::getFriendValueByIndex(5).isNull());
  EXPECT_EQ(GeocentricAdventureScene::floorOf(2)["curFriend"].asInt(), 7);
  // The reply has a single floor, so only check point 2 has an entry; even 3, a floor in a full
  // run, gives null.
  for (int outside : {0, 1, 3, 18, -4}) EXPECT_TRUE(GeocentricAdventureScene::floorOf(outside).isNull()) << outside;
}

TEST(TowerStateTest, CountersTakeTheDaysUsedCountsOff) {
  WorldParPrototype::shared().towerrefreetimes = 3;
  // One free revival is already used when the state is loaded, so 3 - 1 = 2 are left.
  User::Self()->LoadFromJson(parse(R"({"limit": [{"limitType": 8, "count": 1, "modifyType": 1}]})"));
  GeocentricAdventureScene::loadTowerState(floors({}));
  EXPECT_EQ(GeocentricAdventureScene::s_revivalFreeCount, 2);
  EXPECT_EQ(GeocentricAdventureScene::s_resetCount, 0);
  GeocentricAdventureScene::clearTowerState();
  EXPECT_EQ(GeocentricAdventureScene::_currentCheckPoint, 1);
  EXPECT_TRUE(GeocentricAdventureScene::s_gaBattleUserHeroes.empty());
}
