// The world map's entries against the local server's demo world over loopback, as the veteran role.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Stage.h"
#include "engine/ui/TapItem.h"
#include "modes/CaveSweepConfirm.h"
#include "modes/RegionMapScene.h"
#include "modes/SweepConfirmMap.h"
#include "modes/WorldMapScene.h"
#include "modes/ZoneBox.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/SVMenu.h"
#include "tests/classes/modes/VeteranWorld.h"

namespace {

class WorldMapRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    start(kSceneWorldMap);
    // The pointer is not retained: it is found once the scene has started and is valid only while
    // that scene lives.
    map = findIn<WorldMapScene>(engine::Stage::shared().running());
    ASSERT_TRUE(map);
  }
  engine::TapItem* entry(int tag) {
    // Only items directly under an SVMenu count, so another tap item on the map with the same tag
    // is not returned. Visibility is not considered, which lets the access test find hidden
    // entries.
    for (engine::TapItem* item : allIn<engine::TapItem>(map))
      if (item->tag() == tag && item->parent() && dynamic_cast<SVMenu*>(item->parent())) return item;
    return nullptr;
  }
  WorldMapScene* map = nullptr;
};

}  // namespace

TEST_F(WorldMapRoad, EachEntryShowsByItsAccessRule) {
  struct Case {
    int tag;
    bool shown;
  } cases[] = {{1, true}, {2, true}, {99, true}, {100, true}, {1001, false}, {1002, false}, {-1, false}};
  for (const Case& c : cases) {
    engine::TapItem* item = entry(c.tag);
    ASSERT_TRUE(item) << c.tag;
    EXPECT_EQ(item->isVisible(), c.shown) << c.tag;
  }
}

TEST_F(WorldMapRoad, ARegionOpensItsMapAndItsFirstChestIsClaimedOnTheServer) {
  map->menuClicked(entry(1));
  f.stepFrames(2);
  auto* region = findIn<RegionMapScene>(engine::Stage::shared().running());
  ASSERT_TRUE(region);
  EXPECT_EQ(region->getRegionId(), 1);
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentRegionId(), 1);
  EXPECT_EQ(region->getSelectedMap(), 105) << "every map of the region is open";
  ZoneBox* box = findIn<ZoneBox>(region);
  ASSERT_TRUE(box);
  // The pair moves from (1, 6) to (2, 12) once the claim has brought getLevelStars(1) to 6.
  ASSERT_EQ(ZoneBox::getZoneBoxLevelConditionPair(1), (std::pair<int, int>(1, 6)));
  box->boxClicked(nullptr);
  // The claim is answered by the server over loopback, so the new condition pair and the drops
  // dialog are read only after the player's stars have changed.
  ASSERT_TRUE(f.stepUntilReal([&] { return User::Self()->getLevelStars(1) == 6; }, 20, 0.001f));
  EXPECT_EQ(ZoneBox::getZoneBoxLevelConditionPair(1), (std::pair<int, int>(2, 12)));
  EXPECT_FALSE(allIn<ConfirmDialog>(engine::Stage::shared().running()).empty()) << "the chest's drops";
}

TEST_F(WorldMapRoad, TheCavesOpenTheLatestCaveAndItsSweep) {
  map->menuClicked(entry(99));
  f.stepFrames(2);
  // The search starts at the map node, which proves that the cave dialog is its descendant; the
  // sweep confirmation below is looked for in the whole running scene.
  auto* cave = findIn<SweepConfirmMap>(map);
  ASSERT_TRUE(cave) << "on the world map itself";
  EXPECT_EQ(cave->mapId(), User::Self()->getLatestCaveMap());
  cave->sweepClicked(nullptr);
  EXPECT_NE(findIn<CaveSweepConfirm>(engine::Stage::shared().running()), nullptr);
}

TEST_F(WorldMapRoad, HomeLeavesForTheHub) {
  map->menuClicked(entry(100));
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneMainMenu; }, 10));
}
