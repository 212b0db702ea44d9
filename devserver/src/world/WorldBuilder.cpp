/*
 * Collects a world's seed in code, call by call, starting from defaults that are enough for a
 * world to start. The setters change the one seed and return the builder for chaining; most
 * replace what stood under the same key, while the account calls append. Little is checked here:
 * contents such as player states and tile maps are parsed only when the World is constructed, so
 * their errors show up there.
 */
#include "devserver/WorldBuilder.h"

#include "devserver/src/net/JsonText.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace devserver {

namespace {

constexpr int kGameId = 1001;
constexpr int kClientId = 1;
constexpr int kFirstZone = 1;

// Indexing a missing key creates it, so "role" comes into being with its first field.
Json::Value newRoleTemplate() {
  Json::Value t(Json::objectValue);
  t["role"]["level"] = 1;
  t["role"]["energy"] = 30;
  t["role"]["pkPoint"] = 10;
  return t;
}

}  // namespace

// World refuses a seed without a zone or without a "new" player, so both are set here. The two
// account lists start as empty arrays, not null.
WorldBuilder::WorldBuilder() {
  _seed.server["gameId"] = kGameId;
  _seed.server["clientIds"].append(kClientId);
  _seed.server["clusterId"] = 1;
  _seed.server["autoCreateChannelAccounts"] = true;
  Zone first;
  first.id = kFirstZone;
  first.idName = "S1";
  first.name = "Demo";
  _seed.zones.push_back(first);
  _seed.accounts["channel"] = Json::Value(Json::arrayValue);
  _seed.accounts["platform"] = Json::Value(Json::arrayValue);
  _seed.players["new"] = newRoleTemplate();
}

WorldBuilder& WorldBuilder::server(const std::string& key, Json::Value value) {
  _seed.server[key] = std::move(value);
  return *this;
}

// A zone with a known id is replaced whole, its charts included, so charts are set after it.
// Passing id 1 replaces the default zone.
WorldBuilder& WorldBuilder::zone(Zone zone) {
  auto it = std::find_if(_seed.zones.begin(), _seed.zones.end(), [&](const Zone& z) { return z.id == zone.id; });
  if (it != _seed.zones.end()) {
    *it = std::move(zone);
  } else {
    _seed.zones.push_back(std::move(zone));
  }
  return *this;
}

WorldBuilder& WorldBuilder::channelAccount(const std::string& uid, const std::string& token,
                                           const std::string& player) {
  Json::Value a(Json::objectValue);
  a["uid"] = uid;
  a["token"] = token;
  // The key is left out, not stored as an empty text, when no player is named.
  if (!player.empty()) a["player"] = player;
  _seed.accounts["channel"].append(a);
  return *this;
}

WorldBuilder& WorldBuilder::platformPlayer(const std::string& email, const std::string& player) {
  Json::Value a(Json::objectValue);
  a["email"] = email;
  a["player"] = player;
  _seed.accounts["platform"].append(a);
  return *this;
}

WorldBuilder& WorldBuilder::player(const std::string& name, Json::Value state) {
  _seed.players[name] = std::move(state);
  return *this;
}

// Replaces the whole template and merges nothing: a state without "energy" does not get the
// default 30.
WorldBuilder& WorldBuilder::newRole(Json::Value state) { return player("new", std::move(state)); }

WorldBuilder& WorldBuilder::chart(int zone, const std::string& name, Json::Value rows, const std::string& version) {
  auto it = std::find_if(_seed.zones.begin(), _seed.zones.end(), [&](const Zone& z) { return z.id == zone; });
  // The zone has to be there already: a chart for zone 2 throws unless zone() added it before.
  if (it == _seed.zones.end()) throw std::invalid_argument("no zone " + std::to_string(zone));
  it->setChart(name, std::move(rows), version);
  return *this;
}

WorldBuilder& WorldBuilder::packageFile(const std::string& name, std::string content) {
  _seed.packageFiles[name] = std::move(content);
  return *this;
}

WorldBuilder& WorldBuilder::packageJson(const std::string& name, const Json::Value& content) {
  return packageFile(name, net::JsonText::write(content));
}

// Only sets the mark; World cuts the package in half after building it, so files added later are
// covered too.
WorldBuilder& WorldBuilder::truncatedPackage() {
  _seed.truncatedPackage = true;
  return *this;
}

WorldBuilder& WorldBuilder::rule(const std::string& name, Json::Value value) {
  _seed.rules[name] = std::move(value);
  return *this;
}

// Objects and tile map go under the same id, so a later call for that map replaces both.
WorldBuilder& WorldBuilder::campaignMap(int mapId, Json::Value objects, std::string tileMap) {
  _seed.maps[mapId] = std::move(objects);
  _seed.tileMaps[mapId] = std::move(tileMap);
  return *this;
}

WorldBuilder& WorldBuilder::functionLocks(Json::Value table) {
  _seed.functionLocks = std::move(table);
  return *this;
}

}  // namespace devserver
