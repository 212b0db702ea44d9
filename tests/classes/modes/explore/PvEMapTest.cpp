/*
 * Loads small tile maps from fixtures and checks the graph that PvEMap draws from their path
 * tiles: which tiles belong to it, which exits a tile names and what can be reached from where.
 * Each map sits in a Retained declared before the graph that was given its raw pointer, so it is
 * released after the graph goes. The null case takes no map at all.
 */
#include "modes/explore/PvEMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/map/TileMap.h"
#include "tests/support/TempDirs.h"

namespace {

using L = PvEMapLocation;

engine::TileMap* fixtureMap(const std::string& name) {
  return engine::TileMap::load(testing_support::fixturePath("modes/Map") + name);
}

}  // namespace

TEST(PvEMapLocationTest, OrderedByColumnThenRow) {
  // The column decides first and the row breaks ties: {1, 5} comes before {2, 0} since 1 < 2,
  // although its row is larger.
  struct Case {
    L a, b;
    int order;
  } cases[] = {{{1, 5}, {2, 0}, -1}, {{2, 0}, {1, 5}, 1}, {{1, 2}, {1, 3}, -1}, {{1, 3}, {1, 3}, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.compare(c.b), c.order);
    EXPECT_EQ(c.a < c.b, c.order < 0);
    EXPECT_EQ(c.a == c.b, c.order == 0);
  }
}

TEST(PvEMapTest, AForkReachesBothBranchesAndEachBranchOnlyItself) {
  engine::Retained<engine::TileMap> map(fixtureMap("Map_0001.tmx"));
  ASSERT_NE(map.get(), nullptr);
  PvEMap graph(map.get());
  EXPECT_EQ(graph.getLocationsOnPathLayer(), (PvEMap::Locations{{0, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}}));
  EXPECT_EQ(graph.getDirectionAtLocation({1, 1}), "Right/Down");
  EXPECT_EQ(graph.getDirectionAtLocation({3, 1}), "") << "the end tile has no exits";
  EXPECT_EQ(graph.getDirectionAtLocation({4, 3}), "") << "not a path tile";
  struct Case {
    L from, to;
    bool reaches;
  } cases[] = {
      {{0, 1}, {3, 1}, true},  {{0, 1}, {1, 3}, true},  {{1, 1}, {1, 1}, true}, {{2, 1}, {1, 3}, false},
      {{1, 2}, {3, 1}, false}, {{3, 1}, {0, 1}, false}, {{1, 3}, {1, 3}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(graph.canReach(c.from, c.to), c.reaches)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
  EXPECT_EQ(graph.getReachableLocationsFor({1, 2}), (PvEMap::Locations{{1, 2}, {1, 3}}));
}

TEST(PvEMapTest, ExitsThatGoRoundEnd) {
  engine::Retained<engine::TileMap> map(fixtureMap("Map_0002.tmx"));
  ASSERT_NE(map.get(), nullptr);
  PvEMap graph(map.get());
  PvEMap::Locations ring{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  // Each ring tile leads back to itself, so the search has to remember the tiles it has seen or it
  // would never end.
  for (const L& tile : ring) EXPECT_EQ(graph.getReachableLocationsFor(tile), ring);
  PvEMap::Locations fromOutside = ring;
  fromOutside.insert({2, 1});
  EXPECT_EQ(graph.getReachableLocationsFor({2, 1}), fromOutside);
  EXPECT_FALSE(graph.canReach({0, 0}, {2, 1}));
}

TEST(PvEMapTest, AMapWithoutAPathHasNoGraph) {
  PvEMap none(nullptr);
  EXPECT_TRUE(none.getLocationsOnPathLayer().empty());
  EXPECT_EQ(none.getDirectionAtLocation({0, 0}), "");
  // A tile reaches itself even without a graph, the start being counted as reached.
  EXPECT_TRUE(none.canReach({0, 0}, {0, 0}));
  EXPECT_FALSE(none.canReach({0, 0}, {1, 0}));
}
