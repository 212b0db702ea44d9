/*
 * Restores a walk from the role's stored JSON, decides which instance may come next, and turns the
 * walk back into JSON.
 */
#include "devserver/src/rules/ExploreWalk.h"

namespace devserver::rules {

ExploreWalk::ExploreWalk(const PlayerState& role, int map, const world::TileMap& tiles)
    : _tiles(tiles), _map(map), _at(tiles.startInstance()) {
  const Json::Value& walk = role.walk;
  // A walk stored for another map is ignored, leaving this one on its start instance.
  if (!walk.isObject() || !walk["map"].isInt() || walk["map"].asInt() != map) return;
  if (walk["at"].isInt() && tiles.hasInstance(walk["at"].asInt())) _at = walk["at"].asInt();
  if (walk["lost"].isInt() && tiles.hasInstance(walk["lost"].asInt())) _lost = walk["lost"].asInt();
  for (const Json::Value& instance : walk["used"])
    if (instance.isInt()) _used.insert(instance.asInt());
}

bool ExploreWalk::allows(int type, int instance) const {
  // A _lost of 0 means there is no lost battle to go on from.
  if (type == kStepAfterDefeat) return _lost != 0 && instance == _lost;
  return type == kStep && _tiles.nextFrom(_at).count(instance) != 0;
}

void ExploreWalk::moveTo(int instance) {
  _at = instance;
  // Any move forgets the lost battle, so type 5 cannot return to it later.
  _lost = 0;
  _used.insert(instance);
}

Json::Value ExploreWalk::toJson() const {
  Json::Value walk(Json::objectValue);
  walk["map"] = _map;
  walk["at"] = _at;
  walk["lost"] = _lost;
  walk["used"] = Json::Value(Json::arrayValue);
  for (int instance : _used) walk["used"].append(instance);
  return walk;
}

}  // namespace devserver::rules
