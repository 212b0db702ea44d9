/*
 * Drives the explore minimap on a running stage: the fixture picks a map, makes the layer, places
 * the hero, adds the layer to the running scene and shows it, and the tests then read its path
 * sprites, object icons and hero marker. Moving the hero updates all three on a map with a path
 * graph and the marker alone on a cave map. The coordinate helpers are static and are checked by
 * themselves, and the last test sets the map id by hand to see the panel's drops.
 */
#include "modes/explore/PvEMiniMapLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DBTableBase.h"
#include "data/MapPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "runtime/GameManager.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDirs.h"

using L = PvEMapLocation;

namespace {

std::vector<L> keysOf(const std::map<L, engine::Sprite*>& sprites) {
  std::vector<L> keys;
  for (const auto& [tile, sprite] : sprites) keys.push_back(tile);
  return keys;
}

// The packaged layouts and sprite sheets, with the explore maps of tests/fixtures/modes/Map in front: map 1 a
// fork, map 2 a ring without objects, map 199 the fork as a cave.
struct PvEMiniMapLayerTest : ::testing::Test {
  void SetUp() override {
    engine::Files& files = engine::Files::shared();
    files.setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    files.setSearchPaths({testing_support::fixturePath("modes"), ""});
    // shownFor adds its layer to the running scene, so one has to be in place before a test body
    // starts.
    engine::Stage::shared().runFirst(engine::Scene::create());
    f.step();
  }
  // Shown with the hero at the start tile, as the explore screen opens it.
  engine::Retained<PvEMiniMapLayer> shownFor(int map) {
    GameManager::sharedGameManager()->selectMap(map);
    engine::Retained<PvEMiniMapLayer> layer(PvEMiniMapLayer::make());
    EXPECT_NE(layer.get(), nullptr);
    // EXPECT does not end the function, so a failed make has to return here before the layer is
    // used.
    if (!layer) return layer;
    layer->updatePlayerLocation({0, map == 2 ? 0.0f : 1.0f});
    engine::Stage::shared().running()->addChild(layer.get());
    layer->show(0);
    f.stepFrames(2);
    return layer;
  }
  testing_support::FrameStepper f;
};

}  // namespace

TEST_F(PvEMiniMapLayerTest, CoordinateConversions) {
  const engine::Size tile(64, 32), map(5, 4);
  struct Case {
    L tile;
    engine::Point at;
  } cases[] = {{{0, 1}, {96, 128}}, {{3, 1}, {192, 80}}, {{1, 3}, {64, 80}}};
  // The expected points fit x = 32 * (column - row + 4) and y = 16 * (9 - column - row): {3, 1}
  // gives 32 * 6 = 192 and 16 * 5 = 80.
  for (const Case& c : cases) {
    engine::Point at = PvEMiniMapLayer::tileToMiniMap(c.tile, tile, map);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
    EXPECT_EQ(PvEMiniMapLayer::miniMapToTile(at, tile, map), c.tile);
  }
  // Object positions count in steps of 32 on both axes, with y running up from the bottom: 96 / 32
  // is column 3, and 4 - 1 - 64 / 32 is row 1.
  EXPECT_EQ(PvEMiniMapLayer::objectToTile(96, 64, tile, map), L(3, 1));
  EXPECT_EQ(PvEMiniMapLayer::objectToTile(40, 100, tile, map), L(1, 0));
  // The tighter side decides: 100 / 200 = 0.5 wins over 100 / 100 = 1, and below 200 / 400 wins
  // over 300 / 100.
  EXPECT_FLOAT_EQ(PvEMiniMapLayer::scaleToFit({200, 100}, {100, 100}), 0.5f);
  EXPECT_FLOAT_EQ(PvEMiniMapLayer::scaleToFit({100, 400}, {300, 200}), 0.5f);
}

TEST_F(PvEMiniMapLayerTest, TakingOneBranchDarkensTheOtherAndDropsTheIconsBehind) {
  engine::Retained<PvEMiniMapLayer> layer = shownFor(1);
  ASSERT_NE(layer->pathGraph(), nullptr);
  ASSERT_NE(layer->tileMap()->parent(), nullptr) << "placed in the frame on display";
  EXPECT_EQ(layer->pathSprites().size(), 6u);
  EXPECT_EQ(keysOf(layer->objectSprites()), (std::vector<L>{{1, 3}, {2, 1}, {3, 1}})) << "Start and End are kept apart";

  layer->updatePlayerLocation({2, 1});
  // Tiles {1, 2} and {1, 3} neither lead to {2, 1} nor can be reached from it, so they leave the
  // path sprites. The icon on {1, 3} stays until it is removed by hand.
  EXPECT_EQ(keysOf(layer->pathSprites()), (std::vector<L>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(keysOf(layer->objectSprites()), (std::vector<L>{{1, 3}, {3, 1}})) << "the hero's own tile loses its icon";
  engine::Point hero = layer->heroMarker()->position();
  engine::Point expected = PvEMiniMapLayer::tileToMiniMap({2, 1}, {64, 32}, {5, 4});
  EXPECT_EQ(hero.x, expected.x);
  EXPECT_EQ(hero.y, expected.y);

  layer->removeObjectAt({1, 3});
  // No icon stands on {4, 4}; removing there has to change nothing.
  layer->removeObjectAt({4, 4});
  EXPECT_EQ(keysOf(layer->objectSprites()), (std::vector<L>{{3, 1}}));
}

TEST_F(PvEMiniMapLayerTest, ACaveMapOnlyMovesTheMarker) {
  engine::Retained<PvEMiniMapLayer> layer = shownFor(199);
  EXPECT_EQ(layer->pathGraph(), nullptr);
  layer->updatePlayerLocation({2, 1});
  EXPECT_EQ(layer->pathSprites().size(), 6u);
  EXPECT_EQ(layer->objectSprites().size(), 3u);
  EXPECT_EQ(layer->heroMarker()->position().x, PvEMiniMapLayer::tileToMiniMap({2, 1}, {64, 32}, {5, 4}).x);
}

TEST_F(PvEMiniMapLayerTest, AMapWithoutObjectsShowsThePathAndTheMarkerAndATapCloses) {
  engine::Retained<PvEMiniMapLayer> layer = shownFor(2);
  EXPECT_TRUE(layer->objectSprites().empty());
  ASSERT_NE(layer->heroMarker(), nullptr);
  EXPECT_NE(layer->heroMarker()->parent(), nullptr);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_EQ(layer->pathSprites().size(), 5u) << "the way into the ring leads to the hero: behind, not dark";
  EXPECT_TRUE(layer->onTouchBegan(nullptr));
  // The tap takes the layer off the scene, and the Retained keeps it alive for the parent check.
  layer->onTouchEnded(nullptr);
  EXPECT_EQ(layer->parent(), nullptr);
}

TEST_F(PvEMiniMapLayerTest, ThePanelShowsTheDropsOfCampaignMapsOnly) {
  MapPrototype row;
  row.id = 1;
  row.dropIcons = {"Item_EnergySmall", "../secret"};
  DBTableBase<MapPrototype, int>::addData(1, row);
  struct Case {
    int map;
    bool holder;
    int icons;
  } cases[] = {{1, true, 2}, {1091, false, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    engine::Retained<PvEMiniMapLayer> layer = shownFor(1);
    layer->setMapId(c.map);
    engine::Node* holder = layer->childByTag(1)->childByTag(3);
    EXPECT_EQ(holder != nullptr, c.holder) << c.map;
    if (holder) {
      EXPECT_EQ(static_cast<int>(holder->children().size()), c.icons) << "icons without a value go";
    }
  }
}
