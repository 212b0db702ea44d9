#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/map/MapProperties.h"

namespace engine {

enum class TileOrientation { Orthogonal, Isometric };

// What a TMX file holds, checked, before it becomes a tile map's nodes.
struct TmxContents {
  struct Layer {
    std::string name;
    bool visible = true;
    std::vector<std::uint32_t> gids;  // columns × rows, flip bits kept
  };
  struct Group {
    std::string name;
    std::vector<MapProperties> objects;
  };

  TileOrientation orientation = TileOrientation::Orthogonal;
  int columns = 0, rows = 0;
  int tileWidth = 0, tileHeight = 0;
  std::map<std::uint32_t, MapProperties> tileProperties;  // by gid
  std::vector<Layer> layers;
  std::vector<Group> groups;
};

}  // namespace engine
