#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/map/MapObjectGroup.h"
#include "engine/map/MapProperties.h"
#include "engine/map/TileLayer.h"
#include "engine/map/TmxContents.h"
#include "engine/scene/Node.h"

namespace engine {

// A tile map read from a TMX file (isometric or orthogonal): its tile layers are its children, in file
// order; tile properties and object groups are kept for the game to read. Drawing is appearance.
class TileMap : public Node {
 public:
  // Outside files (a package may replace them) are refused past these.
  static constexpr std::size_t kMaxTiles = 1000000;  // over all layers
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  // Null, with one log line, when the file is missing or malformed.
  static TileMap* load(const std::string& path);

  // In tiles: columns × rows.
  Size mapSize() const { return Size(static_cast<float>(_columns), static_cast<float>(_rows)); }
  // In pixels.
  Size tileSize() const { return Size(static_cast<float>(_tileWidth), static_cast<float>(_tileHeight)); }
  TileOrientation orientation() const { return _orientation; }

  // The first layer of that name, or null.
  TileLayer* layer(const std::string& name) const;
  const std::vector<TileLayer*>& layers() const { return _layers; }
  // Empty when the tile has none; flip bits are ignored.
  const MapProperties& tileProperties(std::uint32_t gid) const;
  // The first group of that name, or null.
  MapObjectGroup* objectGroup(const std::string& name) const;
  // Every group, in file order.
  const std::vector<Retained<MapObjectGroup>>& objectGroups() const { return _groups; }

 private:
  bool build(TmxContents contents);

  TileOrientation _orientation = TileOrientation::Orthogonal;
  int _columns = 0, _rows = 0, _tileWidth = 0, _tileHeight = 0;
  std::vector<TileLayer*> _layers;  // not retained: they are children
  std::map<std::uint32_t, MapProperties> _tileProperties;
  std::vector<Retained<MapObjectGroup>> _groups;
};

}  // namespace engine
