#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"
#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <cstdint>
#include <vector>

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

  // One row of a competition ranking and its role (0 for a filler).
  struct CompetitionRow {
    Json::Value row;
    std::int64_t role = 0;
  };
  // The zone's roles and the fillers ("levelFillers", "arenaFillers") by level, highest first, or by arena rank
  // (ranked roles only), best first; at most kMaxRows. A role's "status" is 1 once it has claimed its prize.
  static std::vector<CompetitionRow> competition(World& world, int zone, bool byLevel);
  // "ActivityServlet" types 1 (level) and 2 (arena rank): the ranking as "rank_info".
  static ServletReply levelRanks(ServletCall& call);
  static ServletReply arenaRanks(ServletCall& call);
  // The shared state that keeps the roles that claimed a competition's prize.
  static Json::Value& claims(World& world, int zone, bool byLevel);
  static void markClaimed(World& world, int zone, bool byLevel, std::int64_t role);
};

}  // namespace devserver::rules
