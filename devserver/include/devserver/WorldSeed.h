#pragma once

#include "devserver/Zone.h"

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

namespace devserver {

// What a world starts from: a data folder's content, or what a WorldBuilder put together.
struct WorldSeed {
  Json::Value server{Json::objectValue};            // server.json
  std::vector<Zone> zones;                          // zones.json, each with its tables
  Json::Value accounts{Json::objectValue};          // accounts.json: {"channel": [...], "platform": [...]}
  std::map<std::string, Json::Value> players;       // players/<name>.json; "new" is the new-role template
  std::map<std::string, std::string> packageFiles;  // package entry name -> content
  bool truncatedPackage = false;                    // the package is served cut short (for the client's unpacker)
  std::map<std::string, Json::Value> rules;         // rules/<name>.json by name
  std::map<int, Json::Value> maps;                  // maps/<mapId>.json: what stands on each instance of a map
  std::map<int, std::string> tileMaps;              // the client's Map_<mapId>.tmx of each map: the path walked
  Json::Value functionLocks;                        // the client's functionLockConfig.json; null: nothing locked
};

}  // namespace devserver
