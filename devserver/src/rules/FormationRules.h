#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The formation servlet: the whole line-up in one request. Limits come from the client's own tables
// (role_exp.json "cardnumber", assist.json "openlv", card.json "control", viprole.json "control").
class FormationRules {
 public:
  static constexpr int kEntries = 13;

  // "ChangeFormationServlet" {"type":1,"formation":[13 uids]}: entries 0 to 5 are sites 1 to 6, entries 6 to 12
  // sites 21 to 27, 0 an empty site; every other hero card leaves the formation. A refused line-up changes
  // nothing and answers a non-zero code with its reason.
  static ServletReply change(ServletCall& call);
};

}  // namespace devserver::rules
