#pragma once

#include "devserver/Server.h"
#include "devserver/SocketReply.h"
#include "devserver/Types.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <json/value.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace devserver::rules {

// The world boss of each zone: hit points per position and boss, who dealt the killing blows, every role's
// cooldown, damage score and bought encouragements (kept in the state folder as "boss/<zone>.json"), and the
// roles that follow a position's fight information (they get "CSN_BossFightInfo" when somebody else fights).
// Times and the lowest role level come from the zone's r_bossbase and r_bosswar charts, the numbers from
// rules/boss.json. A fight changes the boss only once its battle is made. Server thread only.
class BossRules {
 public:
  static constexpr const char* kFightInfoPush = "CSN_BossFightInfo";
  static constexpr int kBossFightReason = 100;

  explicit BossRules(Server& server) : _server(server) {}

  SocketReply baseSync(zone::ZoneSocketCall& call);
  SocketReply fightInfo(zone::ZoneSocketCall& call);
  SocketReply fight(zone::ZoneSocketCall& call);
  SocketReply warPower(zone::ZoneSocketCall& call);

 private:
  struct Boss {
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    std::string finalKill;
  };
  struct Follower {
    AccountId account = 0;  // what the role's socket is bound to
    int index = 0;
  };
  struct ZoneBoss {
    std::map<int, std::map<int, Boss>> bosses;  // position -> boss id -> state
    std::map<std::int64_t, std::int64_t> cdUntilMs;
    std::map<std::int64_t, std::int64_t> scores;
    std::map<std::int64_t, std::string> names;
    std::map<std::int64_t, int> powerCounts;
    std::map<std::int64_t, Follower> followers;  // by role
  };

  // The zone's boss, read from the state folder on first use.
  ZoneBoss& zoneOf(zone::ZoneSocketCall& call);
  // Writes the zone's boss to the world's state.
  void save(zone::ZoneSocketCall& call);
  // The refusal of a role the event does not admit (below "minrolelv", or no r_bossbase row 1).
  std::optional<SocketReply> accessRefusal(zone::ZoneSocketCall& call);
  // The position's bosses, made at full HP on first use.
  std::map<int, Boss>& bossesOf(zone::ZoneSocketCall& call, const Json::Value& row, int index);
  Json::Value fightInfoData(zone::ZoneSocketCall& call, std::int64_t role, int index);
  bool passed(zone::ZoneSocketCall& call, const Json::Value& row, int index);

  Server& _server;
  std::map<int, ZoneBoss> _zones;
};

}  // namespace devserver::rules
