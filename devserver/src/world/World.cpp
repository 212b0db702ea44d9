/*
 * Holds the running server's state: players, accounts, shared files, package and map tables, built
 * from a seed and then overlaid with what the state folder stored. Changes are made in memory
 * through the references handed out, and the caller marks them dirty. journal() then appends the
 * marked contents to the journal, and flush() writes them to their files and drops the journal
 * once nothing is left to write. Two sets of marks, one for each of these, let a change be
 * journaled at once and written later.
 */
#include "devserver/World.h"

#include "devserver/src/fight/FightRandom.h"
#include "devserver/src/net/JsonText.h"
#include "devserver/src/resource/PackageBuilder.h"
#include "devserver/src/world/ServerConfig.h"
#include "devserver/src/world/Sessions.h"
#include "devserver/src/world/StateJournal.h"
#include "devserver/src/world/StateStore.h"
#include "devserver/src/world/TileMap.h"
#include "devserver/src/world/ZoneAccounts.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace devserver {

namespace {

constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;
constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr int kTableDepth = 64;
constexpr const char* kTemplate = "new";
constexpr const char* kAccountsFile = "accounts.json";
constexpr const char* kPlayersFolder = "players";
constexpr const char* kJournalFile = "journal.log";

// Rounds down where C++ division rounds toward zero, so a time before 1970 falls on the right day:
// -1 ms is day -1, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string playerFile(std::int64_t role) { return std::string(kPlayersFolder) + "/" + std::to_string(role) + ".json"; }

const Json::Value& nullValue() {
  static const Json::Value null;
  return null;
}

}  // namespace

World::World(WorldSeed seed, std::filesystem::path stateDir, std::function<std::int64_t()> nowMs, int utcOffsetMinutes)
    : _nowMs(std::move(nowMs)),
      _draws(std::make_unique<fight::FightRandom>(static_cast<std::uint64_t>(_nowMs()))),
      _utcOffsetMs(utcOffsetMinutes * kMinuteMs),
      _config(std::make_unique<world::ServerConfig>(world::ServerConfig::fromJson(seed.server))),
      _zones(std::move(seed.zones)),
      _accounts(std::make_unique<world::ZoneAccounts>()),
      _store(std::make_unique<world::StateStore>(stateDir)),
      _journal(std::make_unique<world::StateJournal>(stateDir.empty() ? stateDir : stateDir / kJournalFile)),
      _packageFiles(std::move(seed.packageFiles)),
      _rules(std::move(seed.rules)),
      _maps(std::move(seed.maps)),
      _functionLocks(std::move(seed.functionLocks)) {
  if (_zones.empty()) throw std::runtime_error("the world has no zone");
  // Parsed at the start, so a broken map stops the server here, with its id in the message, and
  // not in the middle of a walk.
  for (const auto& [id, tmx] : seed.tileMaps) {
    try {
      _tileMaps.emplace(id, std::make_unique<world::TileMap>(world::TileMap::parse(tmx)));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("the tile map of map " + std::to_string(id) + ": " + e.what());
    }
  }
  _sessions = std::make_unique<world::Sessions>(_config->sessionTimeoutMs);
  for (auto& [name, json] : seed.players) {
    std::string error;
    auto state = PlayerState::fromJson(json, &error);
    if (!state) throw std::runtime_error("players/" + name + ".json: " + error);
    _seeds.emplace(name, std::move(*state));
  }
  // createRole falls back on this template without a check of its own, so its absence has to fail
  // here.
  if (!_seeds.count(kTemplate)) throw std::runtime_error("players/new.json: missing (the new-role template)");
  _package = resource::PackageBuilder::build(_packageFiles);
  // A package of 1000 bytes keeps its first 500; versionText() is then worked out from the
  // shortened bytes.
  if (seed.truncatedPackage) _package.resize(_package.size() / 2);
  loadState();
  // After loadState, which may put a new accounts object in place of this one and would lose what
  // was seeded earlier.
  _accounts->seed(seed.accounts);
}

World::~World() = default;

// Has to run before any state file is read, since the journal may hold newer content than the
// files. Writing the same content again is harmless, so a journal that was kept is simply replayed
// at the next start.
void World::replayJournal() {
  std::string problem;
  std::map<std::string, Json::Value> files = _journal->read(&problem);
  if (!problem.empty()) note(problem);
  bool written = true;
  for (const auto& [file, content] : files) {
    std::string error;
    if (!_store->write(file, content, &error)) {
      note("cannot write " + error + " from the journal");
      written = false;
    }
  }
  if (!files.empty()) note("the journal held " + std::to_string(files.size()) + " change(s) not yet in their files");
  // Kept when a file could not take its change, so nothing it holds is lost.
  if (written) _journal->clear();
}

// One bad file does not stop the start: it is told, moved aside and passed over, and the others
// still load. Nothing is marked dirty, as memory then equals the files.
void World::loadState() {
  replayJournal();
  std::string problem;
  if (auto stored = _store->read(kAccountsFile, &problem)) {
    try {
      _accounts->restore(*stored);
    } catch (const std::runtime_error& e) {
      note(std::string(e.what()) + "; moved aside, the seed is used");
      _store->moveAside(kAccountsFile);
      // A fresh object, so nothing of the failed restore stays behind.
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
    // The file name must be the role id as to_string writes it, so a role has just one file:
    // "007.json" is refused for role 7, whose changes would go to "7.json".
    if (!state || state->roleId() <= 0 || name != std::to_string(state->roleId())) {
      note(file + ": " + (state ? "names another role" : error) + "; moved aside, the seed is used");
      _store->moveAside(file);
      continue;
    }
    // With role 12 stored, 13 is passed, the first id past it.
    _accounts->reserveRoleIds(state->roleId() + 1);
    _players[state->roleId()] = std::move(*state);
  }
}

std::int64_t World::nowMs() const { return _nowMs(); }

// Replaces the generator the constructor seeded from the clock.
void World::seedDraws(std::uint64_t seed) { _draws = std::make_unique<fight::FightRandom>(seed); }

// Counts local days since 1970. At an offset of 120 minutes, 82,800,000 ms (23:00 UTC) becomes
// 90,000,000 and so day 1, while UTC is still in day 0.
std::int64_t World::today() const { return floorDiv(nowMs() + _utcOffsetMs, kDayMs); }

// For the same moment 90,000,000 - 86,400,000 leaves 3,600,000 ms, second 3600 or 01:00 local
// time.
int World::secondOfDay() const {
  std::int64_t local = nowMs() + _utcOffsetMs;
  return int((local - floorDiv(local, kDayMs) * kDayMs) / 1000);
}

// The offset is taken off again to get back to UTC: after day 1 at 120 minutes, 2 * 86,400,000 -
// 7,200,000 = 165,600,000.
std::int64_t World::nextDayMs() const { return (today() + 1) * kDayMs - _utcOffsetMs; }

int World::gameId() const { return _config->gameId; }

int World::clientId() const { return _config->clientIds.empty() ? 0 : _config->clientIds.front(); }

int World::clusterId() const { return _config->clusterId; }

const Json::Value& World::gameData() const { return _config->gameData; }

const std::vector<Json::Value>& World::platformAccounts() const { return _accounts->platformSeeds(); }

// Null for an unknown id, for callers that can go on without the zone; zone() throws instead.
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

// Copies a seed, so several roles can start from the same one. An empty or unknown seed name takes
// the template, and `fromTemplate` tells the caller so. A state already held under this role id is
// replaced.
PlayerState& World::createRole(std::int64_t role, int zone, const std::string& seed, bool* fromTemplate) {
  auto it = seed.empty() ? _seeds.end() : _seeds.find(seed);
  // A seed made for another zone does not follow the account there.
  if (it != _seeds.end() && it->second.zone != 0 && it->second.zone != zone) it = _seeds.end();
  if (fromTemplate) *fromTemplate = it == _seeds.end();
  PlayerState state = it == _seeds.end() ? _seeds.at(kTemplate) : it->second;
  state.role["roleId"] = Json::Int64(role);
  state.zone = zone;
  // May come before the state is stored, as only the id is noted; the content is looked up when it
  // is written.
  markDirty(role);
  return _players[role] = std::move(state);
}

std::string World::versionText() const {
  return _switches.versionText ? *_switches.versionText : resource::PackageBuilder::version(_package);
}

// Parses a package file on first use and keeps the result. A missing or unreadable file is kept as
// null, so it is not tried again.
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

const world::TileMap* World::tileMap(int mapId) const {
  auto it = _tileMaps.find(mapId);
  return it == _tileMaps.end() ? nullptr : it->second.get();
}

// Loaded on first use; an absent or corrupt file starts as an empty object. A name validName
// refuses is not looked up on disk. Whoever changes the value has to call markSharedDirty, or the
// change stays in memory only.
Json::Value& World::sharedState(const std::string& file) {
  auto it = _shared.find(file);
  if (it != _shared.end()) return it->second;
  Json::Value value(Json::objectValue);
  std::string problem;
  if (world::StateJournal::validName(file))
    if (auto stored = _store->read(file, &problem)) value = std::move(*stored);
  if (!problem.empty()) note(problem);
  return _shared[file] = std::move(value);
}

void World::markSharedDirty(const std::string& file) {
  // Reading the journal stops at a name it does not accept, which would cut off the records after
  // it, so such a name must not get in.
  if (!world::StateJournal::validName(file)) throw std::logic_error("no state file " + file);
  _dirtyShared.insert(file);
  _unjournaledShared.insert(file);
}

void World::markDirty(std::int64_t role) {
  // This mark lasts until flush has written the file, the next one only until the following
  // journal() call.
  _dirtyRoles.insert(role);
  _unjournaledRoles.insert(role);
}

void World::markAccountsDirty() { _accountsDirty = _accountsUnjournaled = true; }

void World::markAllDirty() {
  markAccountsDirty();
  for (const auto& [id, state] : _players) markDirty(id);
  for (const auto& [file, value] : _shared) markSharedDirty(file);
}

// Takes the whole content of each marked file, not the difference, so the last record of a file is
// enough to restore it. Several changes to one role between two calls make one record.
void World::journal() {
  if (!_store->enabled()) {
    _accountsUnjournaled = false;
    _unjournaledRoles.clear();
    _unjournaledShared.clear();
    return;
  }
  std::vector<std::pair<std::string, Json::Value>> files;
  if (_accountsUnjournaled) files.emplace_back(kAccountsFile, _accounts->toJson());
  for (std::int64_t role : _unjournaledRoles)
    if (const PlayerState* state = player(role)) files.emplace_back(playerFile(role), state->toJson());
  for (const auto& file : _unjournaledShared) files.emplace_back(file, _shared[file]);
  std::string error;
  // Only the first failure is told, so a full disk does not fill the log with one line per change.
  if (!_journal->append(files, &error) && !_journalFailed) {
    _journalFailed = true;
    note("cannot write the journal: " + error + "; a crash may lose changes of the last second");
  }
  // Cleared even when the append failed: the dirty marks still stand, and the next flush writes
  // the files.
  _accountsUnjournaled = false;
  _unjournaledRoles.clear();
  _unjournaledShared.clear();
}

void World::flush() {
  if (!_store->enabled()) {
    // With no folder nothing will be written, so the marks are dropped instead of piling up.
    _accountsDirty = false;
    _dirtyRoles.clear();
    _dirtyShared.clear();
    journal();
    return;
  }
  // The journal first holds everything the files are about to, so it never ends older than they are.
  journal();
  std::string error;
  if (_accountsDirty) {
    if (_store->write(kAccountsFile, _accounts->toJson(), &error)) {
      _accountsDirty = false;
    } else {
      note("cannot write " + error);
    }
  }
  // A mark goes only when its file is written, so a failed one is tried again at the next flush.
  // The erase returns the next position, which keeps the loop valid.
  for (auto it = _dirtyRoles.begin(); it != _dirtyRoles.end();) {
    PlayerState* state = player(*it);
    // A marked role without a state has nothing to write, and its mark is dropped.
    if (!state || _store->write(playerFile(*it), state->toJson(), &error)) {
      it = _dirtyRoles.erase(it);
    } else {
      note("cannot write " + error);
      ++it;
    }
  }
  for (auto it = _dirtyShared.begin(); it != _dirtyShared.end();) {
    if (_store->write(*it, _shared[*it], &error)) {
      it = _dirtyShared.erase(it);
    } else {
      note("cannot write " + error);
      ++it;
    }
  }
  // After a failed write the journal may hold the only copy on disk of that change, so it stays.
  if (!dirty()) _journal->clear();
}

void World::note(const std::string& text) const { std::fprintf(stderr, "devserver: %s\n", text.c_str()); }

}  // namespace devserver
