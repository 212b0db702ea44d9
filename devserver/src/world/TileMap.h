#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver::world {

// The path of one explore map as the client walks it, read from its tile map (.tmx): every tile's exits (the
// "Direction" property of its path tile, "Up", "Down", "Left", "Right" joined by "/") and the tiles of the
// objects that carry an "instanceID". The server checks each step of a walk against it.
class TileMap {
 public:
  // Throws std::runtime_error with the reason when the text is not such a tile map.
  static TileMap parse(const std::string& tmx);

  // The instance of the "Start" object; 0 when the map has none.
  int startInstance() const { return _start; }
  bool hasInstance(int instance) const { return _tileOf.count(instance) != 0; }
  // The object names on the instance's tile.
  const std::vector<std::string>& objectsAt(int instance) const;
  // What a walk from the instance's tile reaches next: along each exit, tile by tile by each tile's own exit
  // (both ways at a fork), the first tile holding an instance. Tiles holding only objects without an instance
  // (story dialogs) are passed. Empty for an unknown instance.
  std::set<int> nextFrom(int instance) const;

 private:
  using Tile = std::pair<int, int>;  // column, row

  unsigned exitsAt(const Tile& tile) const;
  void walkFrom(const Tile& from, unsigned exit, std::set<Tile>& seen, std::set<int>& reached) const;

  int _columns = 0;
  int _rows = 0;
  std::vector<unsigned> _exits;  // row-major; bits of kUp, kDown, kLeft, kRight
  std::map<int, Tile> _tileOf;   // instance -> tile
  std::map<Tile, int> _instanceAt;
  std::map<int, std::vector<std::string>> _objects;  // instance -> object names on its tile
  int _start = 0;
};

}  // namespace devserver::world
