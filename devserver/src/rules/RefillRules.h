#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The gem-bought refills of "RoleBaseServlet": type 3 energy, type 4 pkPoint. Each adds the zone's refill
// amount, counts a buy today and takes the price; refused without the gems or when the VIP row's buys for
// today are used.
class RefillRules {
 public:
  static ServletReply refillEnergy(ServletCall& call);
  static ServletReply refillPkPoint(ServletCall& call);
};

}  // namespace devserver::rules
