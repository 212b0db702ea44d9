#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// What the recharge screen and the monthly card ask of the server. The purchase itself reaches the world through
// the control route (World::recharge), as a channel's server would report it.
class RechargeRules {
 public:
  // "RoleBaseServlet" type 10, the pay poll: the role's gems, card expiry, VIP level and total recharge.
  static ServletReply poll(ServletCall& call);
  // "RoleBaseServlet" type 12: the monthly card's daily gems (rules/shop.json) as "drop", limit 2 counted; 9
  // without a running card or when taken today.
  static ServletReply monthlyBonus(ServletCall& call);
  // "EnterGameServlet": the whole state.
  static ServletReply enterGame(ServletCall& call);
  // "PlatCreateOrderServlet" ?plat=andqq&itemId=&clusterId=, the body the channel's own text: a new order's
  // "data" {"token","url_params"}; 1 for another platform, cluster, an unknown offer or an empty body.
  static ServletReply createOrder(ServletCall& call);
};

}  // namespace devserver::rules
