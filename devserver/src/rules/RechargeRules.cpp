/*
 * Answers the pay poll, the monthly card's daily claim, the entry into the game and the opening of
 * an order. Values for the client go into the call's delta, while the ServletReply carries the
 * result code and extra members. Only the monthly claim changes the role; an order is checked and
 * given a token, and no gems move here.
 */
#include "devserver/src/rules/RechargeRules.h"

#include "devserver/World.h"
#include "devserver/src/crypto/Digest.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"

#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNothingToClaim = 9;
constexpr int kBonusLimit = 2;
constexpr int kOrderTokenBytes = 16;
constexpr const char* kQQPlatform = "andqq";

// Takes digits only, so a sign, a space or an empty text gives nothing. At nine digits the largest
// value is 999999999, below the int limit of 2147483647, so std::stoi cannot overflow or throw.
std::optional<int> wholeNumber(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->size() > 9 || text->find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(*text);
}

}  // namespace

ServletReply RechargeRules::poll(ServletCall& call) {
  Delta& delta = call.delta();
  // Setting a key to the value it already has makes the delta name it, though nothing changed.
  for (const char* key : {"coin", "monthVipTime", "vipLevel", "totalCoin"})
    delta.role(key, Json::Int64(delta.state().roleInt(key)));
  return ServletReply::ok();
}

ServletReply RechargeRules::monthlyBonus(ServletCall& call) {
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  std::int64_t nowSeconds = call.world().nowMs() / 1000;
  // The card's expiry is in seconds, so the world's milliseconds are divided first; a card ending
  // in this very second no longer counts.
  if (state.roleInt("monthVipTime") <= nowSeconds) return ServletReply::error(kNothingToClaim, "no monthly card");
  auto& limits = state.keyed["limit"];
  auto taken = limits.find(kBonusLimit);
  if (taken != limits.end() && taken->second["count"].asInt64() > 0)
    return ServletReply::error(kNothingToClaim, "today's gems are taken");
  const Json::Value& card = call.world().rule("shop")["monthlyCard"];
  Rewards bonus(call.world(), delta);
  // Without an integer dailyCoin the claim gives 0 gems and is still counted below.
  bonus.coin(card.isObject() && card["dailyCoin"].isInt() ? card["dailyCoin"].asInt() : 0);
  Json::Value limit(Json::objectValue);
  limit["limitType"] = kBonusLimit;
  limit["count"] = 1;
  delta.upsert("limit", limit);
  Json::Value members(Json::objectValue);
  members["drop"] = bonus.drop();
  return ServletReply::ok(members);
}

ServletReply RechargeRules::enterGame(ServletCall& call) {
  call.delta().full();
  return ServletReply::ok();
}

ServletReply RechargeRules::createOrder(ServletCall& call) {
  const RawCall& http = call.http();
  auto item = wholeNumber(http.query("itemId"));
  auto cluster = wholeNumber(http.query("clusterId"));
  // A missing plat is an empty optional, which differs from the expected text and is refused like
  // a wrong one.
  if (http.query("plat") != std::optional<std::string>(kQQPlatform) || !item || !cluster)
    return ServletReply::error(kBadRequest, "plat, itemId and clusterId expected");
  if (*cluster != call.world().clusterId()) return ServletReply::error(kBadRequest, "another cluster");
  if (!TableRows::find(call.world().table("recharge.json"), *item)) return ServletReply::error(kBadRequest, "no offer");
  if (http.body().empty()) return ServletReply::error(kBadRequest, "no channel text");
  Json::Value data(Json::objectValue);
  data["token"] = crypto::Digest::randomHex(kOrderTokenBytes);
  data["url_params"] = "item=" + std::to_string(*item) + "&role=" + std::to_string(call.role());
  Json::Value members(Json::objectValue);
  members["data"] = data;
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
