#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

#include <cstdint>

namespace devserver::rules {

// The gacha servlet over rules/gacha.json ("gachas": id -> {"price", "itemId", "itemNum", "freeCount",
// "cooldown" seconds, "cards" [hero ids]}). Free draws are counted per day in the limit 300 + id, which also
// keeps the server second of the last free draw ("lastFree"), the start of the cool-down.
class GachaRules {
 public:
  static constexpr int kNoGems = 101;
  static constexpr int kFreeLimitBase = 300;

  // Type 1: "storeGacha", each gacha with its "curCount" free draws left today and "coolTimes" seconds until
  // the next free draw.
  static ServletReply config(ServletCall& call);
  // Type 3 {"id"}: one card, paid by a free draw, the gacha's tokens or its gems, in that order. 101 without
  // gems; 1 for an unknown gacha.
  static ServletReply drawOnce(ServletCall& call);
  // Type 4 {"id"}: ten cards for ten times the tokens or "gachadiscount" percent of ten prices in gems.
  static ServletReply drawTen(ServletCall& call);
  // The gems ten draws cost, as the client shows it.
  static std::int64_t tenPrice(int discount, int price);
};

}  // namespace devserver::rules
