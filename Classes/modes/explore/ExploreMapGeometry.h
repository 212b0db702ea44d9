#pragma once

#include "engine/base/Geometry.h"
#include "modes/explore/PvEMapLocation.h"

// The conversions of an isometric explore map between object-group points, tiles and map positions, and the
// camera offset that centres a map position on the screen without showing past the map's edges.
class ExploreMapGeometry {
 public:
  // tileSize in pixels, mapSize in tiles.
  ExploreMapGeometry(const engine::Size& tileSize, const engine::Size& mapSize) : _tile(tileSize), _map(mapSize) {}

  PvEMapLocation objectToTile(float x, float y) const;
  engine::Point tileToPosition(const PvEMapLocation& tile) const;
  PvEMapLocation positionToTile(const engine::Point& position) const;
  // The position of the map layer that shows `position` at the centre of a screen of that size.
  engine::Point viewPointFor(const engine::Point& position, const engine::Size& screen) const;

  const engine::Size& tileSize() const { return _tile; }
  const engine::Size& mapSize() const { return _map; }

 private:
  engine::Size _tile;
  engine::Size _map;
};
