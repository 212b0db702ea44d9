#pragma once

#include <string>

// What the purchase screens ask of the distribution channel's identifier.
class PayChannel {
 public:
  // The identifier, empty when the channel names none.
  static std::string flag();
  // "ios_meslin" and "Meslin_And": players pay through the channel's own page, the offers grid stays empty.
  static bool paysOnChannelPage();
  // One-time offers drop out of the list once bought, except on "ios_meslin", "Meslin_And" and "apple".
  static bool filtersOneTimeOffers();
  static bool isQQ();
  // A price in the channel's currency: "91豆 %d" on "91", "NT $%d" on the meslin channels, "￥ %d" on the rest.
  static std::string priceText(int price);
};
