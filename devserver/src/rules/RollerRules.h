#pragma once

#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

namespace devserver::rules {

// The lucky roller, "CSQ_ServerGacha" {"type"}: the twenty prizes of "servergacha.json", the personal prize
// (the first "starreward.json" row of region 1001) after its "condition" spins, counted in limit 10, and the
// zone's prize levels (region 1002 rows, "condition" the zone's spins), whose claims the zone's shared state
// keeps by role. Every answer carries "serverPrize": the lowest level the zone has reached that the role has
// not claimed, 0 for none.
class RollerRules {
 public:
  static constexpr int kSpinsLimit = 10;
  static constexpr int kFreeSpinsLimit = 11;
  static constexpr int kPersonRegion = 1001;
  static constexpr int kServerRegion = 1002;
  static constexpr int kNoGems = 101;

  // 0 the state, 1 one spin, 2 ten spins (each free while limit 11 is below the VIP row's
  // "servergachacount", else "servergachaprice" gems, or ten times "servergachapriceby10"), 3 the personal
  // prize, 4 the zone's prize ("prizeStatus" 1 while not reached, else the prize as "drop").
  static SocketReply handle(zone::ZoneSocketCall& call);
};

}  // namespace devserver::rules
