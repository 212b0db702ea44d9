/*
 * Checks that the tables of the game world agree with one another. The tests follow ids from table
 * to table, such as from a map point to its formation and on to the NPCs placed there, and fail
 * where an id leads to no row. Other checks compare totals gathered over a whole table, such as
 * the stars a region can give against what its chests ask for. The fixture reloads all tables
 * before each test, and the messages carry row ids because the loops go on after a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

// Map kinds by the last two digits of the id.
bool isCampaignMap(int map) { return map % 100 < 50; }

// The icon stems a drop icon may name.
std::set<std::string> iconStems() {
  std::set<std::string> stems;
  for (const auto& [id, item] : TableOf<ItemPrototype>::getDBTableInstance()) stems.insert(item.itemName);
  for (const auto& [id, equip] : TableOf<EquipPrototype>::getDBTableInstance()) stems.insert(equip.itemName);
  // Pieces keep their icon stem in iconName, while items and equipment use itemName.
  for (const auto& [id, piece] : TableOf<PiecePrototype>::getDBTableInstance()) stems.insert(piece.iconName);
  return stems;
}

// A fatal check needs a void function, so the result cannot be returned to the caller. The owner
// text tells which row named a missing formation.
void expectFormation(int id, const std::string& owner) {
  const FormationPrototype* f = TableOf<FormationPrototype>::get(id);
  ASSERT_NE(f, nullptr) << owner << " names formation " << id;
  bool leaderPlaced = false;
  int placed = 0;
  for (std::size_t site = 0; site < f->npcs.size(); ++site) {
    int npc = f->npcs[site];
    // A site is filled in both arrays or in neither. An NPC with level 0 fails, and so does a
    // level above 0 left on an empty site.
    EXPECT_EQ(npc != 0, f->npcLvs[site] > 0) << "formation " << id << " site " << site;
    // Empty sites are left before the leader check, so a skinID of 0 cannot be matched by an empty
    // place.
    if (npc == 0) continue;
    ++placed;
    EXPECT_TRUE(hasRow<NpcPrototype>(npc)) << "formation " << id;
    leaderPlaced = leaderPlaced || npc == f->skinID;
  }
  EXPECT_GT(placed, 0) << "formation " << id;
  // "skinID" is the NPC whose look stands for the formation on the map.
  EXPECT_TRUE(leaderPlaced) << "formation " << id << " shows NPC " << f->skinID;
}

}  // namespace

using DataSetWorld = LoadedDataSet;

TEST_F(DataSetWorld, TwoCampaignRegionsChainMapByMapWithACaveAGrassMapAndATrialGround) {
  // Region 1 must hold maps 100 to 110 without a gap.
  for (int map = 100; map <= 110; ++map) {
    const MapPrototype* row = TableOf<MapPrototype>::get(map);
    ASSERT_NE(row, nullptr) << map;
    EXPECT_EQ(row->type, 1) << map;
    EXPECT_EQ(row->regionID, 1) << map;
  }
  std::map<int, int> campaignMapsByRegion;
  std::set<int> kinds;
  for (const auto& [id, map] : TableOf<MapPrototype>::getDBTableInstance()) {
    // The region is the id without its last two digits: 201 lies in region 2 and 100101 in region
    // 1001.
    EXPECT_EQ(map.regionID, id / 100) << id;
    EXPECT_TRUE(map.pre_level == 0 || hasRow<MapPrototype>(map.pre_level)) << "map " << id;
    // This works in both directions: type 1 maps are exactly those whose ids end below 50 and that
    // are not gates. Map 110 qualifies, 155 does not because of its ending 55, and 100101 does not
    // because its region 1001 makes it a gate.
    EXPECT_EQ(map.type == 1, isCampaignMap(id) && !isEntryGateMap(id)) << id;
    if (map.type == 1) ++campaignMapsByRegion[map.regionID];
    if (!isCampaignMap(id)) kinds.insert(id % 100);
    EXPECT_GT(map.lvRule, 0) << id;
  }
  // Only type 1 maps add a region here, so special regions such as 1001 do not count towards the
  // two.
  EXPECT_EQ(campaignMapsByRegion.size(), 2u);
  // The endings outside the campaign range must be just these: 155 adds 55 and 2190 adds 90. A new
  // kind of map has to be added here.
  EXPECT_EQ(kinds, (std::set<int>{55, 56, 90, 91, 99}));
  // A region opens when the map before its first map is passed: 201 follows region 1's last map, the special
  // entries 1001 and 1002 (maps 155 and 156) follow 110 and 155.
  EXPECT_EQ(TableOf<MapPrototype>::get(201)->pre_level, 110);
  for (auto [gate, previous] : {std::pair{100101, 110}, std::pair{100201, 155}}) {
    ASSERT_TRUE(hasRow<MapPrototype>(gate));
    EXPECT_EQ(TableOf<MapPrototype>::get(gate)->pre_level, previous) << gate;
  }
  EXPECT_TRUE(hasRow<MapPrototype>(2091));  // the trial ground the world map opens
  EXPECT_TRUE(hasRow<MapPrototype>(2190));  // the grass map the hub opens
}

TEST_F(DataSetWorld, EveryMapHasPointsWithFormationsOfRealNpcs) {
  // Points are gathered by map first so that the second loop can find maps that no point names:
  // the lookup then makes an empty set and its count is 0.
  std::map<int, std::set<int>> points;
  for (const auto& [id, point] : TableOf<PveAllPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasRow<MapPrototype>(point.mapID)) << "point " << id;
    EXPECT_FALSE(point.sceneId.empty()) << "point " << id;
    expectFormation(point.formation, "point " + std::to_string(id));
    points[point.mapID].insert(point.mappointID);
  }
  for (const auto& [id, map] : TableOf<MapPrototype>::getDBTableInstance()) {
    // Point 2 stands for a map in the sweep and trial-ground lists.
    if (!isEntryGateMap(id)) EXPECT_EQ(points[id].count(2), 1u) << "map " << id;
  }
}

TEST_F(DataSetWorld, MapsShowRealDropIconsAndHaveTheirTexts) {
  std::set<std::string> stems = iconStems();
  for (const auto& [id, map] : TableOf<MapPrototype>::getDBTableInstance()) {
    // An empty list would slip through the loop below, so it is checked by itself.
    EXPECT_FALSE(map.dropIcons.empty()) << id;
    for (const std::string& icon : map.dropIcons) EXPECT_EQ(stems.count(icon), 1u) << "map " << id << " " << icon;
    EXPECT_TRUE(hasText(map.levelname)) << id;
    EXPECT_TRUE(hasText(map.levelDescribe)) << id;
    if (!isEntryGateMap(id)) EXPECT_TRUE(hasText("mapname" + std::to_string(id))) << id;
  }
}

TEST_F(DataSetWorld, StoryLinesChainToRealLines) {
  for (const auto& [id, line] : TableOf<DialogPrototype>::getDBTableInstance()) {
    // A nextID of 0 ends a chain. Every line is visited, so checking one step from each covers the
    // chains link by link.
    EXPECT_TRUE(line.nextID == 0 || hasRow<DialogPrototype>(line.nextID)) << "line " << id;
    EXPECT_FALSE(line.text.empty()) << id;
  }
}

TEST_F(DataSetWorld, SweepsAndStarChestsNameRealMapsAndRewards) {
  for (const auto& [id, challenge] : TableOf<ChallengePrototype>::getDBTableInstance()) {
    // A challenge has no map column that is checked; its own id must be a map id.
    EXPECT_TRUE(hasRow<MapPrototype>(id)) << "challenge " << id;
    EXPECT_GT(challenge.energy, 0) << id;
  }
  for (int map : {199, 1091}) EXPECT_TRUE(hasRow<ChallengePrototype>(map));
  std::map<int, int> stars;
  for (const auto& [id, map] : TableOf<MapPrototype>::getDBTableInstance()) {
    // Each campaign map is worth three stars, so the eleven maps 100 to 110 make 33 for region 1.
    if (map.type == 1) stars[map.regionID] += 3;
  }
  std::map<int, int> highest;
  for (const auto& [id, chest] : TableOf<StarRewardPrototype>::getDBTableInstance()) {
    // Regions 1001 and 1002 are the lucky roller's prizes, counted in spins, not stars.
    bool roller = chest.regionid == 1001 || chest.regionid == 1002;
    if (!roller) {
      // For a region without campaign maps the lookup adds an entry of 0, so a chest placed there
      // fails here.
      EXPECT_GT(stars[chest.regionid], 0) << "chest " << id;
      EXPECT_LE(chest.condition, stars[chest.regionid]) << "chest " << id;
      highest[chest.regionid] = std::max(highest[chest.regionid], chest.condition);
    }
    // The reward checks hold for the roller's prizes too; only the star comparison leaves them
    // out.
    EXPECT_FALSE(chest.rewards.empty()) << id;
    for (const auto& [item, count] : chest.rewards) {
      EXPECT_TRUE(isGenericItem(item)) << "chest " << id;
      EXPECT_GT(count, 0) << id;
    }
  }
  // This has to wait until all chests are seen, as highest is final only then. With 33 stars in a
  // region, a top chest at 30 fails, and a region without chests fails with 0.
  for (const auto& [region, count] : stars) {
    EXPECT_NE(StarRewardPrototype::findSingleStarReward(region), nullptr);
    // The chests open the function "zone-reward" once every star of the region is earned.
    EXPECT_EQ(highest[region], count) << "region " << region;
  }
}

TEST_F(DataSetWorld, TowerTeamsAndTheWorldBossUseRealFormationsAndNpcs) {
  for (const auto& [id, team] : TableOf<GAFormationPrototype>::getDBTableInstance()) {
    expectFormation(team.formation, "tower team " + std::to_string(id));
    const FormationPrototype* f = TableOf<FormationPrototype>::get(team.formation);
    // A fatal failure inside expectFormation leaves only that helper, so this loop still has to
    // step over a missing formation before reading it.
    if (!f) continue;
    int placed = 0;
    // The comparison adds 1 for a filled site and 0 for an empty one, so sites holding 0, 7 and 9
    // give 2.
    for (int npc : f->npcs) placed += npc != 0;
    EXPECT_EQ(team.cardnum, placed) << "tower team " << id;
    EXPECT_GE(team.team, 1) << id;
    EXPECT_LE(team.team, 3) << id;
  }
  const BossBasePrototype* base = TableOf<BossBasePrototype>::get(1);
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(isTimeOfDay(base->begintime));
  EXPECT_TRUE(isTimeOfDay(base->endtime));
  EXPECT_TRUE(isDateText(base->begindate));
  for (const auto& [id, stage] : TableOf<BossWarPrototype>::getDBTableInstance()) {
    EXPECT_NE(stage.bossIds[0], 0) << id;
    // The first boss place must be filled, as checked above; the others may be 0.
    for (int boss : stage.bossIds) EXPECT_TRUE(boss == 0 || hasRow<NpcPrototype>(boss)) << "boss stage " << id;
    EXPECT_TRUE(hasText(stage.dungeonname)) << id;
    EXPECT_TRUE(hasText(stage.dungeondescription)) << id;
    // A preIndex of 0 means that no earlier stage is needed. Otherwise the stage is looked up by
    // team and index rather than by row id, so hasRow would not serve here.
    if (stage.preIndex != 0) {
      EXPECT_NO_THROW(BossWarPrototype::find(stage.team, stage.preIndex)) << id;
    }
    EXPECT_GE(stage.starttime, 1) << id;
    EXPECT_LE(stage.starttime, 7) << id;
  }
}
