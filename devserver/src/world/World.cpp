#include "devserver/World.h"

#include "devserver/src/net/JsonText.h"
#include "devserver/src/resource/PackageBuilder.h"
#include "devserver/src/world/ServerConfig.h"
#include "devserver/src/world/Sessions.h"
#include "devserver/src/world/StateStore.h"
#include "devserver/src/world/ZoneAccounts.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace devserver {

namespace {

constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;
constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr int kTableDepth = 64;
constexpr const char* kTemplate = "new";
constexpr const char* kAccountsFile = "accounts.json";
constexpr const char* kPlayersFolder = "players";

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string playerFile(std::int64_t role) { return std::string(kPlayersFolder) + "/" + std::to_string(role) + ".json"; }

const Json::Value& nullValue() {
  static const Json::Value null;
  return null;
}

}  // namespace

World::World(WorldSeed seed, std::filesystem::path stateDir, std::function<std::int64_t()> nowMs, int utcOffsetMinutes)
    : _nowMs(std::move(nowMs)),
      _utcOffsetMs(utcOffsetMinutes * kMinuteMs),
      _config(std::make_unique<world::ServerConfig>(world::ServerConfig::fromJson(seed.server))),
      _zones(std::move(seed.zones)),
      _accounts(std::make_unique<world::ZoneAccounts>()),
      _store(std::make_unique<world::StateStore>(std::move(stateDir))),
      _packageFiles(std::move(seed.packageFiles)),
      _rules(std::move(seed.rules)),
      _maps(std::move(seed.maps)) {
  if (_zones.empty()) throw std::runtime_error("the world has no zone");
  _sessions = std::make_unique<world::Sessions>(_config->sessionTimeoutMs);
  for (auto& [name, json] : seed.players) {
    std::string error;
    auto state = PlayerState::fromJson(json, &error);
    if (!state) throw std::runtime_error("players/" + name + ".json: " + error);
    _seeds.emplace(name, std::move(*state));
  }
  if (!_seeds.count(kTemplate)) throw std::runtime_error("players/new.json: missing (the new-role template)");
  _package = resource::PackageBuilder::build(_packageFiles);
  if (seed.truncatedPackage) _package.resize(_package.size() / 2);
  loadState();
  _accounts->seed(seed.accounts);
}

World::~World() = default;

void World::loadState() {
  std::string problem;
  if (auto stored = _store->read(kAccountsFile, &problem)) {
    try {
      _accounts->restore(*stored);
    } catch (const std::runtime_error& e) {
      note(std::string(e.what()) + "; moved aside, the seed is used");
      _store->moveAside(kAccountsFile);
      _accounts = std::make_unique<world::ZoneAccounts>();
    }
  }
  if (!problem.empty()) note(problem);
  for (const auto& name : _store->list(kPlayersFolder)) {
    std::string file = std::string(kPlayersFolder) + "/" + name + ".json";
    problem.clear();
    auto stored = _store->read(file, &problem);
    if (!problem.empty()) note(problem);
    if (!stored) continue;
    std::string error;
    auto state = PlayerState::fromJson(*stored, &error);
    if (!state || state->roleId() <= 0 || name != std::to_string(state->roleId())) {
      note(file + ": " + (state ? "names another role" : error) + "; moved aside, the seed is used");
      _store->moveAside(file);
      continue;
    }
    _accounts->reserveRoleIds(state->roleId() + 1);
    _players[state->roleId()] = std::move(*state);
  }
}

std::int64_t World::nowMs() const { return _nowMs(); }

std::int64_t World::today() const { return floorDiv(nowMs() + _utcOffsetMs, kDayMs); }

int World::secondOfDay() const {
  std::int64_t local = nowMs() + _utcOffsetMs;
  return int((local - floorDiv(local, kDayMs) * kDayMs) / 1000);
}

std::int64_t World::nextDayMs() const { return (today() + 1) * kDayMs - _utcOffsetMs; }

int World::gameId() const { return _config->gameId; }

int World::clientId() const { return _config->clientIds.empty() ? 0 : _config->clientIds.front(); }

int World::clusterId() const { return _config->clusterId; }

const Json::Value& World::gameData() const { return _config->gameData; }

const std::vector<Json::Value>& World::platformAccounts() const { return _accounts->platformSeeds(); }

Zone* World::findZone(int id) {
  for (auto& z : _zones) {
    if (z.id == id) return &z;
  }
  return nullptr;
}

Zone& World::zone(int id) {
  Zone* z = findZone(id);
  if (!z) throw std::out_of_range("no zone " + std::to_string(id));
  return *z;
}

PlayerState* World::player(std::int64_t role) {
  auto it = _players.find(role);
  return it == _players.end() ? nullptr : &it->second;
}

std::vector<std::int64_t> World::roles() const {
  std::vector<std::int64_t> ids;
  for (const auto& [id, state] : _players) ids.push_back(id);
  return ids;
}

PlayerState& World::createRole(std::int64_t role, int zone, const std::string& seed, bool* fromTemplate) {
  auto it = seed.empty() ? _seeds.end() : _seeds.find(seed);
  // A seed made for another zone does not follow the account there.
  if (it != _seeds.end() && it->second.zone != 0 && it->second.zone != zone) it = _seeds.end();
  if (fromTemplate) *fromTemplate = it == _seeds.end();
  PlayerState state = it == _seeds.end() ? _seeds.at(kTemplate) : it->second;
  state.role["roleId"] = Json::Int64(role);
  state.zone = zone;
  markDirty(role);
  return _players[role] = std::move(state);
}

std::string World::versionText() const {
  return _switches.versionText ? *_switches.versionText : resource::PackageBuilder::version(_package);
}

const Json::Value& World::table(const std::string& file) const {
  auto cached = _tables.find(file);
  if (cached != _tables.end()) return cached->second;
  auto it = _packageFiles.find(file);
  Json::Value value;
  if (it != _packageFiles.end()) {
    static const net::JsonText reader(kTableDepth, SIZE_MAX);
    if (auto parsed = reader.parse(it->second)) value = std::move(*parsed);
  }
  return _tables[file] = std::move(value);
}

const Json::Value& World::campaignMap(int mapId) const {
  auto it = _maps.find(mapId);
  return it == _maps.end() ? nullValue() : it->second;
}

const Json::Value& World::rule(const std::string& name) const {
  auto it = _rules.find(name);
  return it == _rules.end() ? nullValue() : it->second;
}

void World::markDirty(std::int64_t role) { _dirtyRoles.insert(role); }

void World::markAllDirty() {
  _accountsDirty = true;
  for (const auto& [id, state] : _players) _dirtyRoles.insert(id);
}

void World::flush() {
  if (!_store->enabled()) {
    _accountsDirty = false;
    _dirtyRoles.clear();
    return;
  }
  std::string error;
  if (_accountsDirty) {
    if (_store->write(kAccountsFile, _accounts->toJson(), &error)) {
      _accountsDirty = false;
    } else {
      note("cannot write " + error);
    }
  }
  for (auto it = _dirtyRoles.begin(); it != _dirtyRoles.end();) {
    PlayerState* state = player(*it);
    if (!state || _store->write(playerFile(*it), state->toJson(), &error)) {
      it = _dirtyRoles.erase(it);
    } else {
      note("cannot write " + error);
      ++it;
    }
  }
}

void World::note(const std::string& text) const { std::fprintf(stderr, "devserver: %s\n", text.c_str()); }

}  // namespace devserver
