#pragma once

#include "devserver/PlayerState.h"
#include "devserver/Server.h"
#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"
#include "devserver/SocketReply.h"
#include "devserver/World.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <optional>
#include <string>

namespace devserver::rules {

// The client's function locks, held by the server with the client's own table (World::functionLocks()): an
// entry's conditions in the client's order, the first unmet one locking ("level_limit"; "map_limit", the map
// open by its previous map and its "lvRule"; "vip_limit"; "tutorial_limit"; "star_map", the region's stars at
// its highest star-chest condition). A locked road is refused with code 6 and the entry's "tips". The maps'
// own rules (previous map, "lvRule") are the same test the explore walk makes.
class FunctionLocks {
 public:
  static constexpr int kLocked = 6;

  // The entry's "tips" when the role does not meet it; nothing when it does or the table has no such entry.
  static std::optional<std::string> lockedTip(World& world, const PlayerState& role, const std::string& name);
  // Why the role may not play the map (its previous map not passed, its level below "lvRule"); nothing when
  // it may. A map without a row is refused too.
  static std::optional<std::string> mapRefusal(World& world, const PlayerState& role, int map);

  // A servlet or channel handler behind the entry `name`: refused with code 6 while the role is locked out.
  static ServletHandler guard(std::string name, ServletHandler handler);
  static zone::ZoneSocketHandler guard(std::string name, zone::ZoneSocketHandler handler);
};

}  // namespace devserver::rules
