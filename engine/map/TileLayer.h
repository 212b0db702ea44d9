#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// One tile layer of a tile map: a gid per tile, row by row from the top-left. Drawing and hiding are
// appearance; the gids are what the game reads.
class TileLayer : public Node {
 public:
  // The flip bits of a stored gid; gidAt masks them off.
  static constexpr std::uint32_t kFlipBits = 0xE0000000u;

  // gids holds columns × rows entries.
  static TileLayer* create(std::string name, int columns, int rows, std::vector<std::uint32_t> gids);
  const std::string& name() const { return _name; }
  int columns() const { return _columns; }
  int rows() const { return _rows; }
  // 0 when the tile is empty or outside the layer.
  std::uint32_t gidAt(int column, int row) const;

 private:
  std::string _name;
  int _columns = 0, _rows = 0;
  std::vector<std::uint32_t> _gids;
};

}  // namespace engine
