#pragma once

#include "devserver/PlayerState.h"
#include "devserver/src/world/TileMap.h"

#include <json/value.h>

#include <set>

namespace devserver::rules {

// One role's walk over a map: the instance it stands on, the instances that have paid (each pays once a walk)
// and the lost battle it may go on from. Kept in the role's state ("walk"), so a restart keeps it. A step goes
// to what the map's path reaches next from where the walk stands; the step after a lost battle (type 5) goes
// onto that battle's instance.
class ExploreWalk {
 public:
  static constexpr int kStep = 2;
  static constexpr int kStepAfterDefeat = 5;

  // The role's walk of the map: the one under way, or a new one on the map's start.
  ExploreWalk(const PlayerState& role, int map, const world::TileMap& tiles);

  int at() const { return _at; }
  bool used(int instance) const { return _used.count(instance) != 0; }
  // Whether a step of the type may go to the instance from here.
  bool allows(int type, int instance) const;

  // The walk stands on the instance, which has paid.
  void moveTo(int instance);
  // The battle of the instance was lost; the walk stays where it was, and may go on onto it.
  void lose(int instance) { _lost = instance; }
  // The stored form (PlayerState::walk).
  Json::Value toJson() const;

 private:
  const world::TileMap& _tiles;
  int _map = 0;
  int _at = 0;
  int _lost = 0;
  std::set<int> _used;
};

}  // namespace devserver::rules
