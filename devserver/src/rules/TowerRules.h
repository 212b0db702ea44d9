#pragma once

#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <json/value.h>

#include <cstdint>
#include <vector>

namespace devserver::rules {

// The tower: each role's run, made on its first entry (its main heroes numbered 1-5, two heroes to borrow from
// players of rules/tower.json, fifteen floors whose enemy teams rotate through towerformation.json) and kept in
// the role's state (PlayerState::tower), so a restart keeps it. A fight places up to the team's "cardnum" living
// heroes, and its battle is theirs; a win passes the floor with the team's number as its score and costs the
// placed heroes the floor's "recoverhp" share. A reset ends the run (entries then say status 0) until the hero
// selection starts another; a revival heals the own heroes (free ones a day, then gems); the prize opens the
// golden, silver or bronze box of the rules by the star total. Server thread only.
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
  // The run under way (made from the formation on a first entry); the client's form of it.
  Json::Value& runOf(zone::ZoneSocketCall& call);
  static bool idle(const zone::ZoneSocketCall& call);
  static Json::Value makeRun(zone::ZoneSocketCall& call, const std::vector<const Json::Value*>& heroes);
  // A new run of the heroes, in the role's state.
  void startRun(zone::ZoneSocketCall& call, const std::vector<const Json::Value*>& heroes);
  // The near side of a floor's battle: the heroes placed, on the sites they were placed on.
  static PlayerState placedSide(zone::ZoneSocketCall& call, const Json::Value& run, const std::vector<int>& placed);
  static Json::Value idleState();
};

}  // namespace devserver::rules
