// Tile maps (packaged, or replaced by a downloaded package): the TMX reader with its tile data in every
// encoding, then every value the game reads from the map.
#include <set>

#include "engine/base/RefCounted.h"
#include "engine/map/TileMap.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each input overwrites the same scratch file, since the reader takes a path and not a buffer.
  const std::string path = fuzzing::scratchDir() + "map.tmx";
  if (!fuzzing::writeFile(path, fuzzing::text(data, size))) return 0;
  engine::TileMap* map = engine::TileMap::load(path);
  if (map) {
    const int columns = static_cast<int>(map->mapSize().width), rows = static_cast<int>(map->mapSize().height);
    fuzzing::require(columns > 0 && rows > 0);
    // The product is taken in size_t because two int sides, say 65536 by 65536, would overflow int
    // before the comparison.
    fuzzing::require(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) <= engine::TileMap::kMaxTiles);
    std::set<std::uint32_t> gids;
    for (engine::TileLayer* layer : map->layers()) {
      fuzzing::require(map->layer(layer->name()) != nullptr);
      // A cell one step past the left, right or bottom edge has to read as 0, the empty gid.
      fuzzing::require(layer->gidAt(-1, 0) == 0 && layer->gidAt(columns, 0) == 0 && layer->gidAt(0, rows) == 0);
      for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
          const std::uint32_t gid = layer->gidAt(column, row);
          // Flip flags have to be stripped already, as the gid goes straight into the property
          // lookup below.
          fuzzing::require((gid & engine::TileLayer::kFlipBits) == 0);
          gids.insert(gid);
        }
    }
    // The set makes this one lookup per distinct gid, however many cells share it.
    for (std::uint32_t gid : gids) map->tileProperties(gid).getString("Direction");
    if (engine::MapObjectGroup* group = map->objectGroup("Objects")) {
      for (const engine::MapProperties& object : group->objects())
        for (const auto& [name, value] : object.values()) {
          // Every value is read both ways whatever its text, so the number parsing also meets text
          // that is no number.
          object.getInt(name);
          object.getFloat(name);
        }
    }
  }
  engine::ReleasePool::drainCurrent();
  return 0;
}
