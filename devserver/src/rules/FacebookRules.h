#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The Facebook invites (rules/invites.json: "maxNames" a request may report, "maxInviters" a role may hold,
// "maxCharacters" of a name, "prizes" by tier {gold, exp, coin, drop}; the tiers' "need" from "fb_prize.json").
// The invited names are those the client reports: the server cannot see Facebook.
class FacebookRules {
 public:
  // "FBPrizeListServlet": "inviters" (the names held) and five "prizes" {"prize_id", "need", "is_get"}.
  static ServletReply prizeList(ServletCall& call);
  // "FBInviteServlet" {"inviters": [names]}: each valid name not held yet is kept, up to the caps. Code 1 for a
  // body without the list, or a list longer than "maxNames".
  static ServletReply invite(ServletCall& call);
  // "FBGetPrizeServlet" {"prize_id"}: a tier reached and not claimed gives its prize as "drop", once. Code 1 for
  // an unknown tier, 9 for one claimed, 20 for one not reached.
  static ServletReply getPrize(ServletCall& call);
};

}  // namespace devserver::rules
