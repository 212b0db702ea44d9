#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The hero skin servlets: buying a skin row with gems and wearing an owned skin.
class SkinRules {
 public:
  // "BuySkinServlet" {"skinId": skin row}: a new skin entry (status 0) and "price" gems fewer; 6 when the row's
  // "vipBuy" is above the role's VIP level or the skin is not for sale, 2 without the gems, 1 when owned.
  static ServletReply buy(ServletCall& call);
  // "MoveSkinServlet" {"skinId": owned entry id}: that entry worn (status 1), the hero type's previous one 0.
  static ServletReply wear(ServletCall& call);
};

}  // namespace devserver::rules
