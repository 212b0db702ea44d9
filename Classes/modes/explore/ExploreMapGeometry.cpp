/*
 * Converts between object, tile and map coordinates by plain arithmetic on the tile and map sizes,
 * without touching any scene state. tileToPosition and positionToTile undo each other.
 */
#include "modes/explore/ExploreMapGeometry.h"

#include <algorithm>

namespace {

// Toward zero, as the map formulas cut their products.
float cut(float v) { return static_cast<float>(static_cast<int>(v)); }

}  // namespace

// Rows are counted from the opposite end: with 64x32 tiles and 30 rows, the object point (64, 40)
// gives column 2, row 30 - 1 - 1 = 28.
PvEMapLocation ExploreMapGeometry::objectToTile(float x, float y) const {
  return PvEMapLocation(cut(x / (_tile.width / 2)), _map.height - cut(y / _tile.height) - 1);
}

engine::Point ExploreMapGeometry::tileToPosition(const PvEMapLocation& tile) const {
  return engine::Point((tile.x + _map.height - tile.y) * _tile.width / 2,
                       (_map.width - tile.x + _map.height - tile.y) * _tile.height / 2);
}

PvEMapLocation ExploreMapGeometry::positionToTile(const engine::Point& p) const {
  return PvEMapLocation(cut(p.x / _tile.width - p.y / _tile.height + _map.width / 2),
                        cut(_map.width / 2 + _map.height - p.x / _tile.width - p.y / _tile.height));
}

// The upper limit is applied last, so it wins when the map is smaller than the screen.
engine::Point ExploreMapGeometry::viewPointFor(const engine::Point& p, const engine::Size& screen) const {
  float x = std::max(p.x, screen.width / 2);
  float y = std::max(p.y, screen.height / 2);
  x = std::min(cut(x), _map.width * _tile.width - screen.width / 2);
  y = std::min(cut(y), _map.height * _tile.height - screen.height / 2);
  return engine::Point(screen.width / 2 - x, screen.height / 2 - y);
}
