#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// "GiftCodeServlet" {"code"}: a code of `rules/giftcodes.json` ({"codes": [{"code", gold, exp, coin, drop}]})
// gives its reward as "drop", once per role. Code 1 for a code that is no text, not strict UTF-8 or longer
// than 128 characters; 10 for an unknown code (the empty one too), 11 for one the role has used.
class GiftCodeRules {
 public:
  static constexpr std::size_t kMaxCharacters = 128;

  static ServletReply redeem(ServletCall& call);
};

}  // namespace devserver::rules
