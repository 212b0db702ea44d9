#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// Twisted fate on "RoleBaseServlet": the day's candidates, drawn from rules/gacha.json's "fate" pool
// ({"candidates" [{"id", "num"}], "shown"} at least five), are kept by role and day in the shared state
// "fate.json"; the draw wins one distinct candidate per pick. Both are refused (9) once the day's draw is done
// (limit 3).
class FateRules {
 public:
  static constexpr int kDrawLimit = 3;
  static constexpr int kMostPicks = 3;
  static constexpr int kLeastShown = 5;

  // Type 13: "loginDayReward", "id;count" texts.
  static ServletReply candidates(ServletCall& call);
  // Type 11: one won pair per pick, up to min("loginDay", 3), as "drop" with its "dropList" texts.
  static ServletReply draw(ServletCall& call);
};

}  // namespace devserver::rules
