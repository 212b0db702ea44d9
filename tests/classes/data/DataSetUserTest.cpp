/*
 * Merges sample player files into the player singleton and checks what it then reports about
 * cards, maps, mail and equipment. SetUp first reloads the tables and copies the map rules into a
 * fake context. Then mergedPlayer clears the singleton, feeds it a reply built from the player
 * file and hands it back. The player outlives each test, so the clearing is what keeps one test's
 * player out of the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "data/SkinBag.h"
#include "data/User.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/data/FakeUserContext.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;

namespace {

// The player file as the enter-game reply carries it: every element of the delta lists whole.
Json::Value enterGameReply(const std::string& name) {
  Json::Value state = parseJsonCpp(readDataSetText(playerPath(name)));
  // JsonCpp's operator[] adds a null member for a list that the file lacks, and looping over null
  // does nothing. A player file may therefore leave a list out; the reply then carries it as null.
  for (const char* list : {"card", "item", "equip", "recipeDebris", "pve", "skin", "limit"}) {
    for (Json::Value& element : state[list]) element["modifyType"] = 1;
  }
  return state;
}

// The map rules of the game manager over the set's map table.
void useMapTable(FakeUserContext& context) {
  // Every map gets its predecessor, but only maps of type 1 are listed under their region.
  for (const auto& [id, map] : TableOf<MapPrototype>::getDBTableInstance()) {
    context.previous[id] = map.pre_level;
    if (map.type == 1) context.regionMaps[map.regionID].push_back(id);
  }
}

// The reference is to the singleton itself, so a second call empties the player that an earlier
// result refers to.
User& mergedPlayer(const std::string& name) {
  User* user = User::Self();
  user->clear();
  // Capturing begins after the clear, so only warnings from building and merging the reply are
  // counted. A single one on "game" fails the test and prints the log.
  testing_support::LogCapture log;
  user->LoadFromJson(enterGameReply(name));
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 0) << name << "\n" << log.dump();
  return *user;
}

}  // namespace

class DataSetUser : public LoadedDataSet {
 protected:
  // The base must run first: useMapTable copies from the map table, which loadDataSet fills.
  void SetUp() override {
    LoadedDataSet::SetUp();
    useMapTable(context);
  }
  // The test framework builds a new fixture for each test, so map rules do not pile up between
  // tests.
  FakeUserContext context;
};

TEST_F(DataSetUser, TheNewPlayerMergesIntoAnEmptyPlayerOnTheRoadToMapOne) {
  User& user = mergedPlayer("new");
  EXPECT_EQ(user.level, 1);
  EXPECT_TRUE(user.getAllCards().empty());
  EXPECT_TRUE(user.getItems().empty());
  EXPECT_FALSE(user.hasPassedMap(100));
  EXPECT_TRUE(user.hasAccessToMap(100));
  EXPECT_FALSE(user.hasAccessToMap(101));
  EXPECT_TRUE(user.canDailyReward());
}

TEST_F(DataSetUser, TheDemoPlayerMergesWithItsLineupProgressAndMail) {
  User& user = mergedPlayer("demo");
  EXPECT_FALSE(user.isNull());
  EXPECT_EQ(user.level, 5);
  EXPECT_EQ(user.getCards().size(), 8u);
  EXPECT_EQ(user.getSoulCards().size(), 2u);
  EXPECT_EQ(user.getCardsInSite().size(), 3u);
  EXPECT_EQ(user.getCardsInAuxSite().size(), 1u);
  EXPECT_FALSE(user.getMainCard().isNull());
  for (const Card& card : user.getCards()) {
    EXPECT_NE(card.getPrototype(), nullptr) << card.id;
    EXPECT_NE(card.getSkinPrototype(), nullptr) << card.id;
    EXPECT_NE(card.getSkillName(), "") << card.id;
  }
  EXPECT_EQ(SkinBag::Self()->curEquipID(5001), 800101);
  EXPECT_TRUE(user.hasPassedMap(101));
  // The road is open just one map past the last one passed: 101 is passed, so 102 is open and 103
  // still shut.
  EXPECT_FALSE(user.hasPassedMap(102));
  EXPECT_TRUE(user.hasAccessToMap(102));
  EXPECT_FALSE(user.hasAccessToMap(103));
  EXPECT_EQ(user.getLevelStarsForRegion(1), 6) << "maps 100 and 101, three stars each";
  EXPECT_FALSE(user.hasAccessToCaveMap());
  EXPECT_LE(user.getFightRateMax(), 6);
  EXPECT_EQ(user.getArenaChallengesLeft(), 5);
  EXPECT_EQ(user.getAdvCrystalNum(), 3);
  EXPECT_EQ(user.getFormulaeDict().size(), 1u);
  EXPECT_EQ(user.getEquipByDBId(1).getAttribute().getAttr("at_AD"), 24);
  EXPECT_EQ(user.numNewEmail(), 1);
  EXPECT_EQ(user.numNewNotice(), 1);
  // Fatal, because the check of the first notice below would index into an empty list.
  ASSERT_EQ(user.getNotices().size(), 2u);
  // Comparing vectors checks the order of the rewards as well as their content.
  const std::vector<NoticeItem::Reward> rewards = {{999998, 50}, {999999, 1000}, {100001, 2}, {100010, 1}};
  EXPECT_EQ(user.getNotices()[0].getRewardList(), rewards);
}
