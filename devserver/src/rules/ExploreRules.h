#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The walk over a campaign, grass, cave or trial map, "PVEServlet" types 2 and 5 (a step to an instance; 5
// follows a lost battle the player went on from) and 3 (leave the map). What stands on each instance comes
// from maps/<mapId>.json; an instance the file does not name steps with no event.
class ExploreRules {
 public:
  static ServletReply step(ServletCall& call);
  static ServletReply quit(ServletCall& call);
};

}  // namespace devserver::rules
