#pragma once

#include "devserver/WorldSeed.h"
#include "devserver/Zone.h"

#include <json/value.h>

#include <string>

namespace devserver {

// A world put together in code, for tests that need no data folder. It starts as game 1001 with client id 1,
// zone 1 ("S1", "Demo", status 5), channel accounts created on first login, a level-1 new-role template and an
// empty package.
class WorldBuilder {
 public:
  WorldBuilder();

  // A member of server.json ("gameId", "clientIds", "clusterId", "gameData", "sessionTimeoutMinutes",
  // "autoCreateChannelAccounts").
  WorldBuilder& server(const std::string& key, Json::Value value);
  // Adds the zone, or replaces the one with its id.
  WorldBuilder& zone(Zone zone);
  // A channel account; `player` names its seeded role (players/<player>.json), empty for a new role.
  WorldBuilder& channelAccount(const std::string& uid, const std::string& token, const std::string& player = {});
  // A platform account's seeded role, by the account's e-mail.
  WorldBuilder& platformPlayer(const std::string& email, const std::string& player);
  WorldBuilder& player(const std::string& name, Json::Value state);
  WorldBuilder& newRole(Json::Value state);
  // A table of a zone the builder has.
  WorldBuilder& chart(int zone, const std::string& name, Json::Value rows, const std::string& version);
  // A package entry; the name is taken as given, so a test can add "../evil" or "/abs".
  WorldBuilder& packageFile(const std::string& name, std::string content);
  WorldBuilder& packageJson(const std::string& name, const Json::Value& content);
  WorldBuilder& truncatedPackage();
  WorldBuilder& rule(const std::string& name, Json::Value value);
  // maps/<mapId>.json and the tile map (.tmx text) its walk follows.
  WorldBuilder& campaignMap(int mapId, Json::Value objects, std::string tileMap);
  // The client's function-lock table ({"<name>": {"level_limit", ...}}).
  WorldBuilder& functionLocks(Json::Value table);

  const WorldSeed& seed() const { return _seed; }

 private:
  WorldSeed _seed;
};

}  // namespace devserver
