/*
 * Puts small JSON states into the player object and checks what its queries work out from them. A
 * typical test fills the static tables it needs, merges a partial state through merge() and then
 * calls the queries on user(), the one player object they share. Later merges in the same test
 * build on earlier ones, so the order of merges and expectations matters. Where a query needs the
 * clock, the map order or the stored main site, a FakeUserContext supplies it and must be alive
 * while the query runs.
 */
#include "data/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/EquipCombinePrototype.h"
#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/ItemPrototype.h"
#include "data/MapPrototype.h"
#include "data/VipPrototype.h"
#include "data/WorldParPrototype.h"
#include "tests/classes/data/FakeUserContext.h"
#include "tests/classes/data/PlayerTesting.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

// Builds the JSON of one hero card for a merge. All heroes made here share cardId 500111, so a
// count by cardId finds them together while id tells them apart. Site 0 means the hero stands
// nowhere.
std::string heroAt(int id, int site) {
  return R"({"modifyType": 1, "rarity": 1, "cardId": 500111, "id": )" + std::to_string(id) + R"(, "fightPos": )" +
         std::to_string(site) + "}";
}

// Region 1: maps 100-102 in a line, its grass map 190 and cave map 199; region 2 opens after 102.
void loadMaps(FakeUserContext& context) {
  fillTableFromObject<MapPrototype>(parseRapid(R"({
    "a": {"iD": 100, "type": 1, "regionID": 1, "levelname": "", "levelDescribe": "", "pre_level": 0, "lvRule": 1},
    "b": {"iD": 101, "type": 1, "regionID": 1, "levelname": "", "levelDescribe": "", "pre_level": 100, "lvRule": 5,
          "dailyRule": 3, "dailyfinish": 2},
    "c": {"iD": 102, "type": 1, "regionID": 1, "levelname": "", "levelDescribe": "", "pre_level": 101, "lvRule": 40},
    "d": {"iD": 190, "type": 2, "regionID": 1, "levelname": "", "levelDescribe": "", "pre_level": 101},
    "e": {"iD": 199, "type": 2, "regionID": 1, "levelname": "", "levelDescribe": "", "pre_level": 102},
    "f": {"iD": 201, "type": 1, "regionID": 2, "levelname": "", "levelDescribe": "", "pre_level": 102},
    "g": {"iD": 290, "type": 2, "regionID": 2, "levelname": "", "levelDescribe": "", "pre_level": 100}})"));
  // The context answers for the previous map and for a region's maps apart from the table, so
  // these two lists must be kept in step by hand with pre_level and regionID above. Region lists
  // hold the type 1 maps alone; 190, 199 and 290 are left out and so have no part in a region's
  // first map.
  context.previous = {{100, 0}, {101, 100}, {102, 101}, {201, 102}};
  context.regionMaps = {{1, {100, 101, 102}}, {2, {201}}};
}

}  // namespace

TEST(UserQueries, RoleQueriesAddTheVipRow) {
  fillTable<VipPrototype>(parseRapid(R"([{"viplevel": 1, "competition": 5, "fightrate": 3, "control": 1},
                                         {"viplevel": 2, "competition": 8, "fightrate": 9, "control": 2}])"));
  struct Case {
    int vip, arenaCount, challengesLeft, fightRateMax, control;
  };
  // VIP 1: 5 - 2 used = 3 challenges, and control 6 + 2 + 1 = 9. VIP 2: 8 - 2 = 6 challenges,
  // while its fightrate of 9 comes back as 6, not as the raw value. VIP 7 has no row: the
  // challenges go to 0 - 2 = -2 without being clamped at zero, the fight rate falls to 1, and
  // control is the role's own 6 + 2 = 8.
  const Case cases[] = {{1, 2, 3, 3, 9}, {2, 2, 6, 6, 10}, {7, 2, -2, 1, 8}};
  for (const Case& k : cases) {
    merge(R"({"role": {"control": 6, "extControl": 2, "vipLevel": )" + std::to_string(k.vip) + R"(, "arenaCount": )" +
          std::to_string(k.arenaCount) + "}}");
    EXPECT_EQ(user().getArenaChallengesLeft(), k.challengesLeft) << k.vip;
    EXPECT_EQ(user().getFightRateMax(), k.fightRateMax) << k.vip;
    EXPECT_EQ(user().getControl(), k.control) << k.vip;
  }
}

TEST(UserQueries, EnergyStageIsTheOpenWindowThatCanBeClaimed) {
  FakeUserContext context;
  WorldParPrototype& w = WorldParPrototype::shared();
  // The windows carry a calendar day far from the one the clock is set to below, so the expected
  // stages can come out right only if the time of day alone is compared.
  w.energyOpenTime1 = DateTime(1, 1, 1999, 12, 0, 0);
  w.energyCloseTime1 = DateTime(1, 1, 1999, 14, 0, 0);
  w.energyOpenTime2 = DateTime(1, 1, 1999, 18, 0, 0);
  w.energyCloseTime2 = DateTime(1, 1, 1999, 20, 0, 0);
  w.energyOpenTime3 = DateTime(1, 1, 1999, 21, 0, 0);
  w.energyCloseTime3 = DateTime(1, 1, 1999, 23, 59, 59);
  struct Case {
    int hour, minute, second;
    const char* dailyReward;
    int stage;
  };
  // Windows 1, 2 and 3 are marked as claimed by the reward slots at index 1, 2 and 4, counted from
  // 0. At 19:30 slot 2 is still 0, which gives stage 2 although slot 4 is set; at 23:59:59 slot 4
  // is 0, which gives stage 3 although slot 3 is set. Both ends of a window belong to it: 14:00:00
  // is inside, 14:00:01 and 11:59:59 are outside.
  const Case cases[] = {
      {12, 0, 0, "[1, 0, 0, 1, 0]", 1},   {14, 0, 0, "[1, 0, 0, 1, 0]", 1},  {14, 0, 1, "[1, 0, 0, 1, 0]", 0},
      {13, 0, 0, "[1, 1, 0, 1, 0]", 0},   {19, 30, 0, "[1, 1, 0, 1, 1]", 2}, {23, 59, 59, "[1, 1, 1, 1, 0]", 3},
      {11, 59, 59, "[0, 0, 0, 0, 0]", 0},
  };
  // The 999 ms added to the clock test that the part of a second is dropped: 14:00:00.999 must
  // still count as 14:00:00 and so lie within the first window.
  for (const Case& k : cases) {
    merge(std::string(R"({"role": {"dailyReward": )") + k.dailyReward + "}}");
    // The tests run in UTC, so the server time of day is the local one.
    context.nowMs = (1767225600LL + k.hour * 3600 + k.minute * 60 + k.second) * 1000 + 999;
    EXPECT_EQ(User::getRecoveEnergyStage(), k.stage) << k.hour << ":" << k.minute << ":" << k.second;
  }
}

TEST(UserQueries, CardListsAreHeroCopiesInUniqueIdOrder) {
  // The heroes arrive as 6, 2, 4, 5, 3, so a list in order of arrival would fail. The two other
  // cards stand at sites 2 and 3 to show that the site lists leave out cards that are not heroes.
  merge(R"({"card": [)" + heroAt(6, 21) + "," + heroAt(2, 6) + "," + heroAt(4, 0) + "," + heroAt(5, 27) + "," +
        heroAt(3, 1) + R"(, {"modifyType": 1, "id": 1, "rarity": 1, "cardId": 600001, "fightPos": 2},
                          {"modifyType": 1, "id": 9, "rarity": 1, "cardId": 400001, "fightPos": 3}]})");
  EXPECT_EQ(idsOf(user().getCards()), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(idsOf(user().getSoulCards()), std::vector<int>{1});
  EXPECT_EQ(idsOf(user().getCardsInSite()), (std::vector<int>{2, 3}));
  // Sites 21 and 27 are auxiliary, while 1 and 6 are main sites.
  EXPECT_EQ(idsOf(user().getCardsInAuxSite()), (std::vector<int>{5, 6}));
  EXPECT_EQ(idsOf(user().getCardsInAllSite()), (std::vector<int>{2, 3, 5, 6}));
  // Free of a main site is enough here: heroes 5 and 6 at auxiliary sites appear in this list as
  // well as in the auxiliary one, along with hero 4 at site 0.
  EXPECT_EQ(idsOf(user().getCardsUnSite()), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(user().getCardCount(500111), 5);
  EXPECT_TRUE(user().hasCard(9));  // neither hero nor NPC: kept in the map only
  EXPECT_EQ(user().getOneCardByUID(9).cardId, 400001);
  EXPECT_TRUE(user().getCardByUID(77).isNull());
}

TEST(UserQueries, MainCardIsTheHeroAtTheStoredSiteElseTheLowestSiteWhichIsStored) {
  FakeUserContext context;
  // Without a hero there is no site to fall back to, so nothing may be stored.
  EXPECT_TRUE(user().getMainCard().isNull());
  EXPECT_EQ(context.hudWrites, 0);
  merge(R"({"card": [)" + heroAt(1, 5) + "," + heroAt(2, 3) + "," + heroAt(3, 22) + "]}");
  // Hero 1 stands at the stored site 5 and wins although hero 2 has the lower site 3. A hit leaves
  // the stored value alone, hence no write.
  context.hudSite = 5;
  EXPECT_EQ(user().getMainCard().id, 1);
  EXPECT_EQ(context.hudWrites, 0);
  context.hudSite = 22;  // an auxiliary site does not count
  // Sites 5 and 3 are the candidates once 22 is ruled out. The lower one, 3, belongs to hero 2 and
  // replaces the stored 22 with a single write.
  EXPECT_EQ(user().getMainCard().id, 2);
  EXPECT_EQ(context.hudSite, 3);
  EXPECT_EQ(context.hudWrites, 1);
}

TEST(UserQueries, ItemLookUpsAndAMissNeverAlterTheNullItem) {
  fillTable<ItemPrototype>(parseRapid(R"([{"iD": 100001, "itemName": "a", "type": 1},
                                          {"iD": 100002, "itemName": "b", "type": 1},
                                          {"iD": 150001, "itemName": "c", "type": 2}])"));
  // universalid names the item that getAdvCrystalNum counts. It reads 0 as long as the player
  // holds none, then the 6 of item 150001.
  WorldParPrototype::shared().universalid = 150001;
  EXPECT_EQ(user().getAdvCrystalNum(), 0);
  merge(R"({"item": [{"modifyType": 1, "id": 3, "itemId": 100002, "itemNum": 1},
                     {"modifyType": 1, "id": 1, "itemId": 100001, "itemNum": 4},
                     {"modifyType": 1, "id": 2, "itemId": 150001, "itemNum": 6}]})");
  EXPECT_EQ(user().getItemByUID(2).itemId, 150001);
  EXPECT_EQ(user().getAdvCrystalNum(), 6);
  // The look-up returns a reference into the player's own items, so the write shows in getItems().
  // That item has id 1 and comes first although it was merged second.
  user().getItemByProtoID(100001).itemNum = 8;
  EXPECT_EQ(user().getItems()[0].itemNum, 8);
  // A miss must also return something that can be written to. The two writes of 5 go to objects
  // that may not be the shared null item, or later misses would report a count of 5.
  user().getItemByProtoID(100009).itemNum = 5;
  user().getItemByUID(99).itemNum = 5;
  EXPECT_EQ(Item::Null().itemNum, 0);
  EXPECT_EQ(user().getItemByProtoID(100009).itemNum, 0);
  // The list starts with one item to show that the search appends: the result 3 is the size of the
  // whole list, not the two matches. Item 150001 is of type 2 and stays out.
  std::vector<Item> found = {Item(7, 1, 1)};
  EXPECT_EQ(user().findItemByType(1, found), 3);
  EXPECT_EQ(found[1].itemId, 100001);
  EXPECT_EQ(found[2].itemId, 100002);
}

TEST(UserQueries, RecipesAreOrderedByTheRarityTheyMakeThenByIdHighestFirst) {
  fillTable<EquipPrototype>(parseRapid(R"([{"iD": 400001, "itemName": "a", "equipRarity": 3},
                                           {"iD": 400002, "itemName": "b", "equipRarity": 1},
                                           {"iD": 400003, "itemName": "c", "equipRarity": 3}])"));
  fillTable<FormulaCombinePrototype>(parseRapid(R"([{"formulaID": 200001, "itemID": 400001, "patch1ID": 300001},
                                                    {"formulaID": 200002, "itemID": 400002, "patch1ID": 300002},
                                                    {"formulaID": 200003, "itemID": 400003, "patch1ID": 300003}])"));
  merge(R"({"item": [{"modifyType": 1, "id": 1, "itemId": 200002, "itemNum": 1},
                     {"modifyType": 1, "id": 2, "itemId": 200001, "itemNum": 2},
                     {"modifyType": 1, "id": 3, "itemId": 200003, "itemNum": 3},
                     {"modifyType": 1, "id": 4, "itemId": 200009, "itemNum": 4},
                     {"modifyType": 1, "id": 5, "itemId": 100001, "itemNum": 5}],
            "recipeDebris": [{"modifyType": 1, "id": 8, "itemId": 300002, "itemNum": 1},
                             {"modifyType": 1, "id": 6, "itemId": 300001, "itemNum": 2},
                             {"modifyType": 1, "id": 7, "itemId": 300001, "itemNum": 3},
                             {"modifyType": 1, "id": 9, "itemId": 300009, "itemNum": 1}]})");
  // The queries hand out pointers to table rows, so the rows are reduced to their ids to make the
  // order comparable.
  std::vector<std::pair<int, int>> formulae;
  for (const auto& [row, count] : user().getFormulae()) formulae.emplace_back(row->getId(), count);
  // Recipes 200003 and 200001 both make a piece of rarity 3, so the higher id goes first; 200002
  // makes rarity 1 and comes last. Item 200009 has no formula row and 100001 is no recipe, so both
  // drop out.
  EXPECT_EQ(formulae, (std::vector<std::pair<int, int>>{{200003, 3}, {200001, 2}, {200002, 1}}));
  std::vector<std::pair<int, std::size_t>> dict;
  for (const auto& [row, debris] : user().getFormulaeDict()) dict.emplace_back(row->getId(), debris.size());
  // The second number counts debris entries, not pieces: 300001 is held as two entries of 2 and 3,
  // which gives 2 rather than 5. Recipe 200003 is missing because no debris 300003 is held, and
  // debris 300009 belongs to no formula.
  EXPECT_EQ(dict, (std::vector<std::pair<int, std::size_t>>{{200001, 2}, {200002, 1}}));
}

TEST(UserQueries, CombiningNeedsADistinctUnwornPieceForEachMaterial) {
  fillTable<EquipCombinePrototype>(parseRapid(R"([{"iD": 1, "target": 400003, "needEquip": [400001, 400001]},
                                                  {"iD": 2, "target": 400004, "needEquip": [400002]}])"));
  EXPECT_FALSE(user().canCombineEquipFromForumla(1));
  merge(R"({"equip": [{"modifyType": 1, "id": 1, "equipId": 400001}, {"modifyType": 1, "id": 2, "equipId": 400002,
                       "cardId": 7}]})");
  EXPECT_FALSE(user().canCombineEquipFromForumla(1));  // one piece cannot count twice
  EXPECT_FALSE(user().canCombineEquipFromForumla(2));  // the only piece is worn
  // There is no combine row 9, and an unknown row must read as impossible, not as a recipe without
  // materials.
  EXPECT_FALSE(user().canCombineEquipFromForumla(9));
  // This merge adds piece 3 beside the earlier ones. Pieces 1 and 3 now cover the two 400001 that
  // row 1 asks for, and they are also the two unworn pieces counted below, as piece 2 is on card
  // 7.
  merge(R"({"equip": [{"modifyType": 1, "id": 3, "equipId": 400001}]})");
  EXPECT_TRUE(user().canCombineEquipFromForumla(1));
  EXPECT_EQ(user().getUnequipped().size(), 2u);
}

TEST(UserQueries, MapAccessNeedsThePreviousMapAndTheLevel) {
  FakeUserContext context;
  loadMaps(context);
  merge(R"({"role": {"level": 10}, "pve": [{"modifyType": 1, "pveId": 100, "status": 1, "starPoint": 3}]})");
  struct Case {
    int map;
    bool passed, preCond, level, access;
  };
  // Map 99 has no row and counts as passed, yet it gives no access. Map 100 has previous map 0,
  // which sets no condition. Map 101 is open because 100 is passed and level 10 meets its lvRule
  // of 5, while 102 fails on both: 101 is not passed and 10 is below 40. The unknown map 555 fails
  // everything.
  const Case cases[] = {
      {99, true, false, false, false},   {100, true, true, true, true},     {101, false, true, true, true},
      {102, false, false, false, false}, {555, false, false, false, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(user().hasPassedMap(k.map), k.passed) << k.map;
    EXPECT_EQ(user().hasPassedPreCondForMap(k.map), k.preCond) << k.map;
    EXPECT_EQ(user().hasMetLvCondForMap(k.map), k.level) << k.map;
    EXPECT_EQ(user().hasAccessToMap(k.map), k.access) << k.map;
  }
  // Marking the map on the player object directly, without a merge, is enough to meet the
  // condition of the next map.
  user().setMapPassed(101);
  EXPECT_TRUE(user().hasPassedPreCondForMap(102));
}

TEST(UserQueries, RegionsOpenWhenTheMapBeforeTheirFirstIsPassed) {
  FakeUserContext context;
  loadMaps(context);
  // Region 1 starts at map 100, which has no map before it, so it is open to a new player. A 0
  // from the look-ups below means that nothing was found.
  EXPECT_TRUE(user().hasAccessToRegion(1));
  EXPECT_FALSE(user().hasAccessToRegion(2));
  EXPECT_EQ(user().getLatestPassedRegion(), 0);
  EXPECT_EQ(user().getLatestGrassMap(), 0);
  EXPECT_FALSE(user().hasAccessToGrassMap());
  // Map 201 has stars but status 0: it counts towards the stars of region 2 while leaving that
  // region unpassed.
  merge(R"({"pve": [{"modifyType": 1, "pveId": 100, "status": 1, "starPoint": 3},
                    {"modifyType": 1, "pveId": 101, "status": 1, "starPoint": 2},
                    {"modifyType": 1, "pveId": 102, "status": 1, "starPoint": 1},
                    {"modifyType": 1, "pveId": 201, "status": 0, "starPoint": 2}]})");
  EXPECT_TRUE(user().hasAccessToRegion(2));
  EXPECT_TRUE(user().hasPassedRegion(1));
  EXPECT_FALSE(user().hasPassedRegion(2));
  EXPECT_EQ(user().getLatestPassedRegion(), 1);
  // Maps 100, 101 and 102 give 3 + 2 + 1 = 6.
  EXPECT_EQ(user().getLevelStarsForRegion(1), 6);
  EXPECT_EQ(user().getLevelStarsForRegion(2), 2);
  EXPECT_EQ(user().getLatestCaveMap(), 199);
  EXPECT_EQ(user().getLatestGrassMap(), 290);  // the highest whose map before is passed
  EXPECT_TRUE(user().hasAccessToCaveMap());
}

TEST(UserQueries, DailyLimitCountsPlaysOrFinishesAgainstTheMapRow) {
  FakeUserContext context;
  loadMaps(context);
  struct Case {
    int map, count, finishCount;
    bool reached;
  };
  // Map 101 allows 3 plays or 2 finishes, and reaching either one is enough: 2 and 1 stay below
  // both, 3 plays or 2 finishes hit the limit. The row of map 100 names no limits and map 555 has
  // no row, so even 99 does not reach one.
  const Case cases[] = {
      {101, 2, 1, false}, {101, 3, 0, true}, {101, 0, 2, true}, {100, 99, 99, false}, {555, 99, 99, false}};
  // Asked before a record of the map exists: no plays so far cannot be a limit reached.
  EXPECT_FALSE(user().hasReachedDailyLimit(101));
  // The first three cases update the same record of map 101, so the counts must be replaced, not
  // added up. Otherwise the plays of an earlier case would decide a later one.
  for (const Case& k : cases) {
    merge(R"({"pve": [{"modifyType": 1, "pveId": )" + std::to_string(k.map) + R"(, "count": )" +
          std::to_string(k.count) + R"(, "finishCount": )" + std::to_string(k.finishCount) + "}]}");
    EXPECT_EQ(user().hasReachedDailyLimit(k.map), k.reached) << k.map << " " << k.count << " " << k.finishCount;
    EXPECT_EQ(user().getFinishedTimesTodayForMap(k.map), k.finishCount);
  }
  EXPECT_EQ(user().getPlayedTimesTodayForMap(444), 0);
}

TEST(UserQueries, NewFlagsAreSetPerCategory) {
  user().LoadFromJson(jsonCppFixture("players/seasoned.json"));
  EXPECT_TRUE(user().hasNotice(7));
  EXPECT_FALSE(user().hasNotice(8));
  // The flag is set for the whole category at once. The notice count is read after the mail change
  // and the mail count after the notice change, to show that neither setter touches the other
  // category.
  user().setEMailNewFlag(true);
  EXPECT_EQ(user().numNewEmail(), 2);
  EXPECT_EQ(user().numNewNotice(), 1);
  user().setNoticeNewFlag(false);
  EXPECT_EQ(user().numNewNotice(), 0);
  EXPECT_EQ(user().numNewEmail(), 2);
}
