#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The bag's servlets: using an item and selling a whole stack. What an item does is listed in the rules file
// "items" ({"<item id>": {"energy", "pkPoint", "gold", "exp", "coin", "drop": [{id, num}]}}).
class ItemRules {
 public:
  // "UseItemServlet" {"id":proto,"num":1}: one unit fewer and the listed effect; a reply "drop" when it hands out
  // gold, experience, gems or items. The rename ticket goes to the account rules. 4 without the item, 1 for
  // an item with no listed effect.
  static ServletReply use(ServletCall& call);
  // "SellServlet" {"type":1,"id":proto}: the whole stack removed, gold + int(price × itemsale ÷ 100) per unit;
  // 1 for an item that cannot be sold.
  static ServletReply sell(ServletCall& call);

  // The gold one unit sells for, as the sell dialog shows it.
  static int unitPrice(int price, int itemSale);
};

}  // namespace devserver::rules
