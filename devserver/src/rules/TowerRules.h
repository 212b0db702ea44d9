#pragma once

#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <json/value.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace devserver::rules {

// The tower: each role's run, made on its first entry (its main heroes numbered 1-5, two heroes to borrow from
// players of rules/tower.json, fifteen floors whose enemy teams rotate through towerformation.json) and kept
// while the server runs. A fight places up to the team's "cardnum" living heroes; a win passes the floor with the
// team's number as its score and costs the placed heroes the floor's "recoverhp" share. A reset ends the run
// (entries then say status 0) until the hero selection starts another; a revival heals the own heroes (free ones
// a day, then gems); the prize opens the golden, silver or bronze box of the rules by the star total. Server
// thread only.
class TowerRules {
 public:
  static constexpr int kFloors = 15;

  SocketReply enter(zone::ZoneSocketCall& call);
  SocketReply fight(zone::ZoneSocketCall& call);
  // {"formation": 13 places}: five own main heroes of distinct types, -1, then auxiliary heroes or -1.
  SocketReply init(zone::ZoneSocketCall& call);
  SocketReply reset(zone::ZoneSocketCall& call);
  SocketReply revival(zone::ZoneSocketCall& call);
  SocketReply prize(zone::ZoneSocketCall& call);

 private:
  Json::Value& runOf(zone::ZoneSocketCall& call);
  Json::Value makeRun(zone::ZoneSocketCall& call, const std::vector<const Json::Value*>& heroes);
  static Json::Value idleState();

  std::map<std::int64_t, Json::Value> _runs;  // by role
  std::set<std::int64_t> _idle;               // roles whose run was reset and none started since
};

}  // namespace devserver::rules
