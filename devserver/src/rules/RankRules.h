#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"
#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

namespace devserver::rules {

// The zone's combat-power rankings: teams (the heroes of sites 1-6) and single heroes, from the zone's roles and
// the fillers of rules/ranks.json, ranked by fight value; the asking role's own team row as "selfTop". The
// grass ranking likewise by wins.
class RankRules {
 public:
  static constexpr int kMaxRows = 100;

  static SocketReply roleTops(zone::ZoneSocketCall& call);
  static SocketReply cardTops(zone::ZoneSocketCall& call);
  // "PublicServlet" type 1: the grass wins ("underbrushWin") of the zone's roles and the fillers.
  static ServletReply bushRanks(ServletCall& call);
};

}  // namespace devserver::rules
