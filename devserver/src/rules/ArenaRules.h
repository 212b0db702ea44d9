#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// "CompeteServlet" types 1, 2 and 6, the arena ladder of the zone (rules/arena.json). Ranks 1 to "size" are held
// by the zone's roles that have an arena rank; every other rank is held by the NPC filler the rules make for it
// (its id is the rank, its look the template at rank mod the template count), so a role taking a filler's rank
// leaves its old rank to the filler of that rank. Fights are won when the role's "fightValue" is at least the
// opponent's.
class ArenaRules {
 public:
  // Type 1: "upRole" the leaders (ranks 1 to "leaders"), "ranks" the ranks above the role spaced by "spacing"
  // and the ranks just below it; the bottom of the ladder for an unranked role. The offer is remembered.
  static ServletReply opponents(ServletCall& call);
  // Type 2 {"id"}: one challenge against an opponent of the last offer; 479 when its rank moved since.
  static ServletReply challenge(ServletCall& call);
  // Type 6: the ladder's boss, for ranks 1 to "topnpcrange".
  static ServletReply boss(ServletCall& call);
};

}  // namespace devserver::rules
