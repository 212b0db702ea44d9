#pragma once

#include "devserver/PlayerState.h"
#include "devserver/Switches.h"
#include "devserver/WorldSeed.h"
#include "devserver/Zone.h"

#include <json/value.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

namespace fight {
class FightRandom;
}
namespace world {
struct ServerConfig;
class Sessions;
class StateJournal;
class StateStore;
class TileMap;
class ZoneAccounts;
}  // namespace world

// Everything the game server knows: configuration, zones and their tables, accounts, sessions, player states,
// the resource package and the switches. Lives on the server thread; tests reach it through Server::run().
class World {
 public:
  // Who a live platform session belongs to: the e-mail of (uin, token), empty text for an account without one;
  // nothing when there is no such session.
  using PlatformSessionCheck =
      std::function<std::optional<std::string>(const std::string& uin, const std::string& token)>;

  // Throws std::runtime_error naming what is wrong with the seed.
  World(WorldSeed seed, std::filesystem::path stateDir, std::function<std::int64_t()> nowMs, int utcOffsetMinutes);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  std::int64_t nowMs() const;
  // The one generator of the draws (gacha cards, lucky-roller prizes, twisted-fate cards), seeded from the
  // clock until seedDraws(), so a run with a given seed repeats.
  fight::FightRandom& draws() { return *_draws; }
  void seedDraws(std::uint64_t seed);
  // The server day (days since the epoch, with the day boundary at the UTC offset) and the second within it.
  std::int64_t today() const;
  int secondOfDay() const;
  // Where the server day begins, ahead of UTC; the activity tables' times are read at this offset.
  std::int64_t utcOffsetMs() const { return _utcOffsetMs; }
  // The server clock at the start of the next server day.
  std::int64_t nextDayMs() const;

  int gameId() const;
  // The first client id of server.json, 0 when it lists none.
  int clientId() const;
  int clusterId() const;
  // server.json's members for the platform's game data.
  const Json::Value& gameData() const;
  // accounts.json's platform accounts ({"email", "password", "player"}), for the platform server.
  const std::vector<Json::Value>& platformAccounts() const;
  void setPlatformSessionCheck(PlatformSessionCheck check) { _platformCheck = std::move(check); }
  const PlatformSessionCheck& platformSessionCheck() const { return _platformCheck; }

  std::vector<Zone>& zones() { return _zones; }
  Zone* findZone(int id);
  // Throws std::out_of_range for an unknown zone.
  Zone& zone(int id);
  Switches& switches() { return _switches; }

  // The state of a role; null when there is none.
  PlayerState* player(std::int64_t role);
  std::vector<std::int64_t> roles() const;
  // Makes the state of a new role from the seed player, or the new-role template when `seed` is empty or
  // names no player; `fromTemplate` tells which.
  PlayerState& createRole(std::int64_t role, int zone, const std::string& seed, bool* fromTemplate);
  // A paid recharge of a row of "recharge.json", as the channel's server reports it: the row's gems and bonus,
  // the total recharged and the VIP level it reaches, the monthly card's 30 more days (type 200) or a first
  // purchase's limit (201 to 204). The changed state as a role push carries it; nothing for an unknown role or
  // row.
  std::optional<Json::Value> recharge(std::int64_t role, int row);

  const std::string& package() const { return _package; }
  std::string versionText() const;
  // A JSON table of the package ("landingaddup.json"); null when it is absent or not plain JSON.
  const Json::Value& table(const std::string& file) const;
  // A rules file by name ("rewards"); null when absent.
  const Json::Value& rule(const std::string& name) const;
  // maps/<mapId>.json ({"consume", "end", "objects"}); null when the map has none.
  const Json::Value& campaignMap(int mapId) const;
  // The path of a map as the client walks it; null when the world has no tile map of it.
  const world::TileMap* tileMap(int mapId) const;
  // The client's function-lock table; null when the world has none (nothing is locked).
  const Json::Value& functionLocks() const { return _functionLocks; }
  // Counts the table downloads served, for the failing-download switch.
  int countDownload() { return ++_downloads; }

  // State of the world beyond the roles, by its file in the state folder ("boss/1.json"): an object, read from
  // the folder on first use (an empty object when absent), written as the roles are once marked.
  Json::Value& sharedState(const std::string& file);
  void markSharedDirty(const std::string& file);

  // Persistence: what changed goes to the journal before its reply (journal()), and into its files at most once
  // a second and at stop.
  void markDirty(std::int64_t role);
  void markAccountsDirty();
  void markAllDirty();
  bool dirty() const { return _accountsDirty || !_dirtyRoles.empty() || !_dirtyShared.empty(); }
  // Appends what changed since the last call to the journal.
  void journal();
  // Writes what changed; failures are noted and kept dirty (and in the journal).
  void flush();

  world::Sessions& sessions() { return *_sessions; }
  world::ZoneAccounts& accounts() { return *_accounts; }
  const world::ServerConfig& config() const { return *_config; }

 private:
  void loadState();
  void replayJournal();
  void note(const std::string& text) const;

  std::function<std::int64_t()> _nowMs;
  std::unique_ptr<fight::FightRandom> _draws;
  std::int64_t _utcOffsetMs;
  std::unique_ptr<world::ServerConfig> _config;
  std::vector<Zone> _zones;
  Switches _switches;
  std::unique_ptr<world::ZoneAccounts> _accounts;
  std::unique_ptr<world::Sessions> _sessions;
  std::unique_ptr<world::StateStore> _store;
  std::unique_ptr<world::StateJournal> _journal;
  std::map<std::string, PlayerState> _seeds;  // players/<name>.json, checked; "new" is the template
  std::map<std::int64_t, PlayerState> _players;
  std::map<std::string, std::string> _packageFiles;
  std::string _package;
  mutable std::map<std::string, Json::Value> _tables;  // parsed package tables
  std::map<std::string, Json::Value> _rules;
  std::map<int, Json::Value> _maps;
  std::map<int, std::unique_ptr<world::TileMap>> _tileMaps;
  Json::Value _functionLocks;
  std::map<std::string, Json::Value> _shared;
  PlatformSessionCheck _platformCheck;
  int _downloads = 0;
  bool _accountsDirty = false;
  bool _accountsUnjournaled = false;
  std::set<std::int64_t> _dirtyRoles, _unjournaledRoles;
  std::set<std::string> _dirtyShared, _unjournaledShared;
  bool _journalFailed = false;  // said once
};

}  // namespace devserver
