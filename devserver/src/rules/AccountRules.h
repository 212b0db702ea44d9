#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The role's own account: the rename, which spends the rename ticket.
class AccountRules {
 public:
  static constexpr int kRenameTicket = 100094;
  static constexpr int kShortestName = 2;
  static constexpr int kLongestName = 8;

  // "UseItemServlet" {"id":100094,"num":1,"userName":name}: the new role name and one ticket fewer; 10 for a
  // name of fewer than 2 or more than 8 characters or one another role has, 4 without a ticket.
  static ServletReply useItem(ServletCall& call);
};

}  // namespace devserver::rules
