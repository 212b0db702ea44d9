// The world map's entries against the local server's demo world over loopback, as the veteran role.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "engine/layout/LayoutNames.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapItem.h"
#include "modes/explore/ExploreScene.h"
#include "modes/maps/CaveSweepConfirm.h"
#include "modes/maps/ChallengeAreaScene.h"
#include "modes/maps/RegionMapScene.h"
#include "modes/maps/SweepConfirmMap.h"
#include "modes/maps/WorldMapScene.h"
#include "modes/maps/ZoneBox.h"
#include "modes/maps/ZoneMapCell.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SVMenu.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/support/TouchInjector.h"

namespace {

// Opens the world map scene as the veteran and checks which entries show, how they are named and
// where each leads. The fixture starts the scene and keeps a pointer to the map, and the tests
// look entries up by tag and mostly pass them straight to menuClicked; one sends a real touch
// instead. Entries that change the scene are awaited until the new scene is on top, while the
// region and cave dialogs need just a few frames. Claiming a chest goes to the server, so that
// test waits in real time.
class WorldMapRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    start(kSceneWorldMap);
    map = findIn<WorldMapScene>(engine::Stage::shared().running());
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use map without
    // checking it.
    ASSERT_TRUE(map);
  }
  // Other items under the map may carry the same tag, so an item counts only if its parent is an
  // SVMenu. Hidden entries are returned too, which lets a test tell a hidden entry from an absent
  // one.
  engine::TapItem* entry(int tag) {
    for (engine::TapItem* item : allIn<engine::TapItem>(map))
      if (item->tag() == tag && item->parent() && dynamic_cast<SVMenu*>(item->parent())) return item;
    return nullptr;
  }
  // The nodes under the world map that hold the follow-help animation, recognised by its layout loaded alone.
  std::vector<engine::Node*> followHelpHosts() {
    engine::Retained<engine::Node> sample(loadCCB(WorldMapScene::kFollowHelp));
    std::vector<engine::Node*> hosts;
    if (!sample || sample->children().empty()) return hosts;
    // A node matches if its size, its number of children and its first child's text equal the
    // sample's. The counts are compared before front() is called, and the sample is known to have
    // children, so front() is not reached on an empty list. The host is the matching node's
    // parent.
    for (engine::Node* node : allIn<engine::Node>(map))
      if (node->contentSize() == sample->contentSize() && node->children().size() == sample->children().size() &&
          text(node->children().front()) == text(sample->children().front()))
        hosts.push_back(node->parent());
    return hosts;
  }
  WorldMapScene* map = nullptr;
};

}  // namespace

TEST_F(WorldMapRoad, EachEntryShowsByItsAccessRule) {
  struct Case {
    int tag;
    bool shown;
  } cases[] = {{1, true}, {2, true}, {91, true}, {99, true}, {100, true}, {1001, true}, {1002, false}, {-1, false}};
  for (const Case& c : cases) {
    // An entry that fails its access rule still exists and is merely invisible, so 1002 and -1
    // must be found here as well.
    engine::TapItem* item = entry(c.tag);
    ASSERT_TRUE(item) << c.tag;
    EXPECT_EQ(item->isVisible(), c.shown) << c.tag;
  }
  // Region 1's panel: every star of its eleven campaign maps earned.
  auto* scroll = dynamic_cast<engine::ScrollArea*>(map->childByTag(1));
  ASSERT_TRUE(scroll);
  engine::Node* labels = nodeByTagPath(scroll->container(), {1, 3, 1, 1});
  ASSERT_TRUE(labels);
  // Eleven maps with three stars each give 11 * 3 = 33, so both labels read the same when all are
  // earned.
  EXPECT_EQ(text(labels->childByTag(1)), "33");
  EXPECT_EQ(text(labels->childByTag(2)), "33");
}

TEST_F(WorldMapRoad, EachEntryCarriesANameAScriptCanTap) {
  struct Case {
    const char* name;
    int tag;
  } cases[] = {{"region1", 1}, {"region2", 2},          {"grassMap", 90},        {"trialGround", 91}, {"worldBoss", 92},
               {"caves", 99},  {"specialMap155", 1001}, {"specialMap156", 1002}, {"home", 100}};
  for (const Case& c : cases) {
    engine::TapItem* item = entry(c.tag);
    ASSERT_TRUE(item) << c.tag;
    engine::LayoutNames* names = engine::LayoutNames::of(item);
    ASSERT_TRUE(names) << c.tag;
    EXPECT_EQ(names->id(), c.name) << c.tag;
  }
  // entry finds this item by tag although it is hidden, whereas the lookup by name skips it, so a
  // script cannot tap something the player does not see.
  EXPECT_EQ(engine::LayoutNames::findShown(map, "specialMap156"), nullptr) << "an entry not shown is not found";
  engine::Node* trial = engine::LayoutNames::findShown(map, "trialGround");
  ASSERT_TRUE(trial);
  // The tap goes through the touch path and not menuClicked, so it also proves that the named node
  // is where a touch lands.
  testing_support::TouchInjector().tapNode(trial);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneChallengeArea; }, 20)) << "a tap by name reaches the entry";
}

TEST_F(WorldMapRoad, TheFollowHelpSitsOnTheHighestShownRegionEntry) {
  ASSERT_TRUE(entry(1001));
  // 1002 is hidden, which leaves 1001 as the highest. Comparing the whole vector also rules out a
  // second copy of the animation.
  EXPECT_EQ(followHelpHosts(), (std::vector<engine::Node*>{entry(1001)})) << "1001 has no panel of its own";
}

TEST_F(WorldMapRoad, TheFirstSpecialEntryExploresMap155) {
  map->menuClicked(entry(1001));
  // The map id must be set by the click itself, before the new scene is up; it is checked again
  // afterwards to show that entering the scene keeps it.
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentMapId(), 155);
  ExploreScene* explore = nullptr;
  ASSERT_TRUE(f.stepUntil(
      [&] {
        // The scene is searched for only once the top tag is right, so explore stays null during
        // the change.
        explore = topTag() == kSceneExplore ? findIn<ExploreScene>(engine::Stage::shared().top()) : nullptr;
        return explore != nullptr;
      },
      20));
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentMapId(), 155);
  EXPECT_EQ(explore->getCurrentLocationInstanceId(), 10) << "on the start of map 155";
}

TEST_F(WorldMapRoad, TheTrialGroundEntryOpensTheTrialGround) {
  map->menuClicked(entry(91));
  ASSERT_TRUE(f.stepUntil(
      [&] {
        return topTag() == kSceneChallengeArea && findIn<ChallengeAreaScene>(engine::Stage::shared().top()) != nullptr;
      },
      20));
}

TEST_F(WorldMapRoad, ARegionOpensItsMapAndItsFirstChestIsClaimedOnTheServer) {
  map->menuClicked(entry(1));
  f.stepFrames(2);
  auto* region = findIn<RegionMapScene>(engine::Stage::shared().running());
  ASSERT_TRUE(region);
  EXPECT_EQ(region->getRegionId(), 1);
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentRegionId(), 1);
  EXPECT_EQ(region->getSelectedMap(), 110) << "every map of the region is open";
  // The cell is found by its map id, so the check does not depend on the order in which the cells
  // are listed.
  ZoneMapCell* first = nullptr;
  for (ZoneMapCell* cell : allIn<ZoneMapCell>(region))
    if (cell->getMapId() == 106) first = cell;
  ASSERT_TRUE(first);
  EXPECT_EQ(text(first->children().at(1)), "1") << "region 1 counts from map 106";
  ZoneBox* box = findIn<ZoneBox>(region);
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible()) << "every star of the region earned opens the chests";
  // The pair is the next chest's level and the stars it needs: level 1 at 11, then level 2 at 22
  // once the first is claimed.
  ASSERT_EQ(ZoneBox::getZoneBoxLevelConditionPair(1), (std::pair<int, int>(1, 11)));
  box->boxClicked(nullptr);
  // The user's claimed stars change when the server answers, so the pair and the drops dialog are
  // checked only after this wait.
  ASSERT_TRUE(f.stepUntilReal([&] { return User::Self()->getLevelStars(1) == 11; }, 20, 0.001f));
  EXPECT_EQ(ZoneBox::getZoneBoxLevelConditionPair(1), (std::pair<int, int>(2, 22)));
  EXPECT_FALSE(allIn<ConfirmDialog>(engine::Stage::shared().running()).empty()) << "the chest's drops";
}

TEST_F(WorldMapRoad, TheCavesOpenTheLatestCaveAndItsSweep) {
  map->menuClicked(entry(99));
  f.stepFrames(2);
  auto* cave = findIn<SweepConfirmMap>(map);
  ASSERT_TRUE(cave) << "on the world map itself";
  // The entry picks the cave itself, the latest one the user has, and does not ask for a choice.
  EXPECT_EQ(cave->mapId(), User::Self()->getLatestCaveMap());
  cave->sweepClicked(nullptr);
  // The sweep dialog is looked for under the whole running scene, not just under the map.
  EXPECT_NE(findIn<CaveSweepConfirm>(engine::Stage::shared().running()), nullptr);
}

TEST_F(WorldMapRoad, HomeLeavesForTheHub) {
  map->menuClicked(entry(100));
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneMainMenu; }, 10));
}

TEST_F(WorldMapRoad, DialogsOpenedFromTheMapCallTheirTutorialsAboveThemselves) {
  struct Launch {
    std::string name;
    engine::Node* node;
    int z;
  };
  std::vector<Launch> launched;
  RuntimeLinks& links = RuntimeLinks::shared();
  // Returning the trigger as the tutorial's name lets the recorded launch show which trigger the
  // dialog fired.
  links.tutorialFor = [](const std::string& trigger) { return trigger; };
  // The launch is recorded and not played, so no tutorial covers the map between the two halves of
  // the test.
  links.launchTutorial = [&](const std::string& name, engine::Node* node, int z, SequentialUIPlayer*) {
    launched.push_back({name, node, z});
  };
  engine::Scene* scene = engine::Stage::shared().running();
  map->menuClicked(entry(1));
  f.stepFrames(10);
  auto* region = findIn<RegionMapScene>(scene);
  ASSERT_TRUE(region);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].name, "confirm-region");
  EXPECT_EQ(launched[0].node, region->parent());
  // The tutorial is placed 10 above the dialog's own z, so it is drawn over the dialog that called
  // it.
  EXPECT_EQ(launched[0].z, region->z() + 10);
  // The region is closed first, so that the cave dialog opens from the bare map.
  region->backClicked(nullptr);

  map->menuClicked(entry(99));
  f.stepFrames(10);
  auto* cave = findIn<SweepConfirmMap>(map);
  ASSERT_TRUE(cave);
  // The list keeps growing through the test, so the second dialog's launch is at index 1.
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[1].name, "confirm-map");
  EXPECT_EQ(launched[1].node, scene) << "the running scene, though the dialog sits on the map";
  EXPECT_EQ(launched[1].z, cave->z() + 10);
}
