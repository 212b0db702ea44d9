#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"
#include "devserver/World.h"

namespace devserver::rules {

// "PVEServlet" type 6, a region's star chest. The region's "pve" record (keyed by the region id itself) keeps in
// "starPoint" the condition of the last chest claimed; the next "starreward.json" row of the region above that
// mark is claimable once the stars of the region's campaign maps reach its condition. The claim gives the row's
// reward as "drop" and moves the mark to its condition; code 9 while the stars fall short or no chest remains.
class StarRules {
 public:
  static ServletReply claim(ServletCall& call);
  // The stars of the region's campaign maps.
  static int regionStars(World& world, const PlayerState& state, int region);
};

}  // namespace devserver::rules
