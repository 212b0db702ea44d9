/*
 * Turns the tiles of the "Path" layer into a graph and answers reachability questions from sets
 * cached by start tile. The constructor fills the cache for the path tiles; a query for another
 * tile adds its set on demand.
 */
#include "modes/explore/PvEMap.h"

#include <vector>

#include "base/StringUtil.h"
#include "base/ValueFormat.h"

PvEMap::PvEMap(engine::TileMap* tileMap) : _tileMap(tileMap) {
  if (!tileMap) return;
  _pathLayer = tileMap->layer("Path");
  if (!_pathLayer) return;
  for (int x = 0; x < _pathLayer->columns(); ++x)
    for (int y = 0; y < _pathLayer->rows(); ++y)
      if (_pathLayer->gidAt(x, y) != 0) _pathLocations.insert(PvEMapLocation(x, y));
  for (const PvEMapLocation& location : _pathLocations) getReachableLocationsFor(location);
}

bool PvEMap::canReach(const PvEMapLocation& from, const PvEMapLocation& to) {
  return getReachableLocationsFor(from).count(to) != 0;
}

std::string PvEMap::getDirectionAtLocation(const PvEMapLocation& location) const {
  if (!_tileMap || !_pathLayer) return "";
  std::uint32_t gid = _pathLayer->gidAt(static_cast<int>(location.x), static_cast<int>(location.y));
  return gid == 0 ? std::string() : _tileMap->tileProperties(gid).getString("Direction");
}

const PvEMap::Locations& PvEMap::getReachableLocationsFor(const PvEMapLocation& location) {
  // A computed set holds at least its own start tile, so an empty one means not yet computed. The
  // reference stays valid because std::map does not move its elements on insertion.
  Locations& found = _reachable[location];
  if (!found.empty()) return found;
  // Breadth first with the visited set, so exits that lead back round end.
  found.insert(location);
  std::vector<PvEMapLocation> pending{location};
  while (!pending.empty()) {
    // The newest tile is taken first; the order does not affect the resulting set.
    PvEMapLocation at = pending.back();
    pending.pop_back();
    for (const std::string& word : split(getDirectionAtLocation(at), "/")) {
      engine::Point step = directionToDelta(word);
      PvEMapLocation next(at.x + step.x, at.y + step.y);
      if (found.insert(next).second) pending.push_back(next);
    }
  }
  return found;
}
