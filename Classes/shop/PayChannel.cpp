/*
 * Answers the purchase screens' questions by comparing the channel's identifier, read again on
 * each call, with fixed names.
 */
#include "shop/PayChannel.h"

#include "account/ChannelHelper.h"

namespace {

bool isMeslin(const std::string& flag) { return flag == "ios_meslin" || flag == "Meslin_And"; }

}  // namespace

std::string PayChannel::flag() {
  const char* text = ChannelHelper::getInstance()->channelFlag();
  // A null identifier becomes empty text, which matches no name and gets the default answers.
  return text ? std::string(text) : std::string();
}

bool PayChannel::paysOnChannelPage() { return isMeslin(flag()); }

bool PayChannel::filtersOneTimeOffers() {
  std::string f = flag();
  return !isMeslin(f) && f != "apple";
}

bool PayChannel::isQQ() { return flag() == "QQ"; }

std::string PayChannel::priceText(int price) {
  std::string f = flag();
  std::string number = std::to_string(price);
  if (f == "91") return "91豆 " + number;
  if (isMeslin(f)) return "NT $" + number;
  return "￥ " + number;
}
