#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The store's purchase and the VIP tasks' claims.
class ShopRules {
 public:
  // "BuyServlet" {"id","num"}: a row of the zone's r_mall for its cost in gems ("currencyType" 2) or gold (1),
  // as the client shows it: n × price plus, for a row with a quota, the rising part n × add × (2b + n − 1) / 2
  // (b bought today), times "discount" and truncated. The quota is the VIP row's "saleLimit" by "limitteam" (1
  // without one); the limit counter of the team counts the units. Refused: 1 bad body or currency, 4 no row,
  // 6 below "viplv", 7 past the quota, 2 or 3 short of gold or gems.
  static ServletReply buy(ServletCall& call);
  // "VipServlet" type 2 {"id"}: a done task's reward ("rewardtype", "drop" of vipTask.json, the count of
  // rules/shop.json) as "drop", the task taken (status 1); 9 when not done or taken. The task list comes along.
  static ServletReply claimTask(ServletCall& call);
  // "VipServlet" type 3 {"id":42}: the rate-the-game task marked done, on the client's word; 1 for another id.
  static ServletReply rateGame(ServletCall& call);
  // The cost of n more units; the client's own formula, computed apart from its code.
  static std::int64_t cost(int price, int add, bool limited, std::int64_t bought, int n, double discount);
};

}  // namespace devserver::rules
