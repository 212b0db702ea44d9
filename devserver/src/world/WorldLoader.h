#pragma once

#include "devserver/WorldSeed.h"

#include <filesystem>

namespace devserver::world {

// Reads a data folder: server.json and zones.json (required), accounts.json, players/, package/,
// zonetables/<zone>/ with versions.json, rules/, maps/; and from the client's resource folder the tile map of
// every map ("Map/Map_<mapId>.tmx", required) and the function locks ("Json/functionLockConfig.json", optional).
// Reads only below those folders; throws std::runtime_error naming the file that is wrong.
class WorldLoader {
 public:
  static WorldSeed load(const std::filesystem::path& dataDir, const std::filesystem::path& clientResources);
  // Whether the folder holds a world (a server.json) rather than only files to serve.
  static bool holdsWorld(const std::filesystem::path& dataDir);
};

}  // namespace devserver::world
