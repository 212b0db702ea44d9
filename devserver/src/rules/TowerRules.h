#pragma once

#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <json/value.h>

#include <cstdint>
#include <map>

namespace devserver::rules {

// The tower: each role's run, made on its first entry (its main heroes numbered 1-5, two heroes to borrow from
// players of rules/tower.json, fifteen floors whose enemy teams rotate through towerformation.json) and kept
// while the server runs. A fight places up to the team's "cardnum" living heroes; a win passes the floor with the
// team's number as its score and costs the placed heroes the floor's "recoverhp" share. Server thread only.
class TowerRules {
 public:
  static constexpr int kFloors = 15;

  SocketReply enter(zone::ZoneSocketCall& call);
  SocketReply fight(zone::ZoneSocketCall& call);

 private:
  Json::Value& runOf(zone::ZoneSocketCall& call);

  std::map<std::int64_t, Json::Value> _runs;  // by role
};

}  // namespace devserver::rules
