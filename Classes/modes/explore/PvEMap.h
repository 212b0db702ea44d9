#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/map/TileLayer.h"
#include "engine/map/TileMap.h"
#include "modes/explore/PvEMapLocation.h"

// The path graph of an explore map: the tiles of its layer "Path" and the exits each tile's "Direction"
// property names ("Left", "Right", "Up", "Down" joined by "/"). Exits may form cycles.
class PvEMap {
 public:
  using Locations = std::set<PvEMapLocation>;

  // Builds the reachable set of every path tile. A map without "Path" has no path tiles.
  explicit PvEMap(engine::TileMap* tileMap);

  // True when `to` is reachable from `from` by following exits (a tile reaches itself).
  bool canReach(const PvEMapLocation& from, const PvEMapLocation& to);
  // The tiles whose "Path" tile is not empty.
  const Locations& getLocationsOnPathLayer() const { return _pathLocations; }
  // The "Direction" of the tile's path tile; "" when it has none.
  std::string getDirectionAtLocation(const PvEMapLocation& location) const;
  // The tile and every tile its exits lead to, found once and kept.
  const Locations& getReachableLocationsFor(const PvEMapLocation& location);

 private:
  engine::Retained<engine::TileMap> _tileMap;
  engine::TileLayer* _pathLayer = nullptr;  // not retained: a child of the map
  Locations _pathLocations;
  std::map<PvEMapLocation, Locations> _reachable;
};
