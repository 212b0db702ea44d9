#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// "PVEServlet" type 4, the sweep of passed maps. "regionId" names what is swept: a×100+191 the trial-ground
// area a (the maps (a+1)×1000+91+100k the player has passed and not yet played up to today's limit, in order,
// while the energy lasts), map×10+path the cave map (numbered 99 in its region) along
// route 1 (gold) or 2 (ghosts), a plain id one campaign map.
// Each swept map spends its energy, counts a play today and adds its drop under "dropMap"."<map id>".
class SweepRules {
 public:
  static ServletReply sweep(ServletCall& call);
};

}  // namespace devserver::rules
