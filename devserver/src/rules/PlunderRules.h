#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// "RecipeDebrisServlet" types 1 to 5, the plunder of recipe pieces (rules/plunder.json). Owners are the zone's
// roles holding a missing piece of the recipe, then the NPC fillers of the rules; a fight is won when the role's
// "fightValue" is at least the owner's, and a won fight brings one missing piece unless the filler "yields"
// none. Each fight spends one "pkPoint" (18 at none). Every reply, refusals too, carries the changed state.
class PlunderRules {
 public:
  // Type 1 {"recipeDebrisId"}: "owner", the owners of the recipe's missing pieces.
  static ServletReply owners(ServletCall& call);
  // Type 2 {"recipeDebrisId", "roleId"}: the fight against one owner; "fightMsg", "drop" ("drop"."drop" the piece).
  static ServletReply rob(ServletCall& call);
  // Type 3 {"recipeDebrisId"}: every piece spent once, the recipe's equipment added and booked.
  static ServletReply combine(ServletCall& call);
  // Type 4: a filler picked by the points left; "targetRole", "fightMsg", "drop" (a missing piece of a begun recipe).
  static ServletReply random(ServletCall& call);
  // Type 5 {"roleId": the id of a battle report}: the fight against the role its "parm2" names; "fightMsg",
  // "drop". No piece changes hands.
  static ServletReply revenge(ServletCall& call);
};

}  // namespace devserver::rules
