#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The time-limited activities' claims, by the zone's activity windows and rules/activity.json: the two
// competitions' prizes by rank, the red envelope's gems and the consumption refund's seven slots.
class ActivityRules {
 public:
  static constexpr int kRefundSlots = 7;
  static constexpr int kEnvelopeFlag = 7;

  // "ActivityServlet" types 3 (level) and 4 (arena rank): inside the reward window, a ranked role whose prize is
  // not taken gets its rank's prize ("drop") and its row status 1.
  static ServletReply levelPrize(ServletCall& call);
  static ServletReply arenaPrize(ServletCall& call);
  // "RoleBaseServlet" type 7: inside activity 1's windows, with "operatingReward"[7] still 0, the envelope's gems.
  static ServletReply redEnvelope(ServletCall& call);
  // "RoleBaseServlet" type 6 {"id": 1..7}: inside activity 101's return window with gems spent, the slot's gems
  // and "operatingReward"[id - 1] := 1.
  static ServletReply refund(ServletCall& call);
};

}  // namespace devserver::rules
