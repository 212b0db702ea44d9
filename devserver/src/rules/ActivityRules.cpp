/*
 * Pays out the claims of time-limited activities. Each claim checks its window from
 * ActivityWindows and then a mark that says whether it was already taken; after that it grants
 * through Rewards, sets the mark and returns the drop. Competition prizes keep their mark in the
 * ranking row, while the envelope and the refund slots share the role's "operatingReward" array.
 */
#include "devserver/src/rules/ActivityRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/ActivityWindows.h"
#include "devserver/src/rules/RankRules.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNothingToClaim = 9;

Json::Value dropMember(const Rewards& rewards) {
  Json::Value m(Json::objectValue);
  m["drop"] = rewards.drop();
  return m;
}

std::int64_t nowSeconds(ServletCall& call) { return call.world().nowMs() / 1000; }

// 0 while the flag is not taken; a missing flag counts as taken.
int flagOf(const PlayerState& state, int index) {
  const Json::Value& flags = state.role["operatingReward"];
  return flags.isArray() && index >= 0 && index < int(flags.size()) && flags[index].isInt() ? flags[index].asInt() : 1;
}

// The prize of the first band ({"upTo": rank, "reward": {...}}) that reaches the rank; null past the last.
const Json::Value& prizeOf(const Json::Value& bands, int rank) {
  // Bands must be listed by rising "upTo", as the first match wins: with bands up to 1, 3 and 10,
  // rank 2 passes over the first and takes the second. A band without "upTo" reads as 0 and
  // matches no rank, since ranks start at 1.
  if (bands.isArray())
    for (const Json::Value& band : bands)
      if (band.isObject() && rank <= TableRows::intOf(band, "upTo", 0)) return band["reward"];
  return Json::Value::nullSingleton();
}

ServletReply competitionPrize(ServletCall& call, bool byLevel) {
  const int activity = byLevel ? ActivityWindows::kLevelCompetition : ActivityWindows::kArenaCompetition;
  auto times = ActivityWindows::of(call.world(), call.zone(), activity);
  const std::int64_t now = nowSeconds(call);
  // Both ends of the window still count here, unlike in the envelope and refund checks, which
  // leave them out.
  if (!times || now < times->rewardBegin || now > times->rewardEnd)
    return ServletReply::error(kNothingToClaim, "the prizes are not given now");
  const auto rows = RankRules::competition(call.world(), call.zone(), byLevel);
  // The order of the rows is the ranking: the row at index i has rank i + 1. Rows with role 0
  // cannot claim but still take up a rank.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].role == 0 || rows[i].role != std::int64_t(call.role())) continue;
    if (TableRows::intOf(rows[i].row, "status", 0) != 0) return ServletReply::error(kNothingToClaim, "prize taken");
    const Json::Value& prizes = call.world().rule("activity")[byLevel ? "levelPrizes" : "arenaPrizes"];
    Rewards rewards(call.world(), call.delta());
    rewards.grant(prizeOf(prizes, int(i) + 1));
    // The mark makes the status check above refuse a second claim.
    RankRules::markClaimed(call.world(), call.zone(), byLevel, rows[i].role);
    return ServletReply::ok(dropMember(rewards));
  }
  return ServletReply::error(kNothingToClaim, "not ranked");
}

// Anything but a positive whole number counts as 0, so a bad rule value cannot take gems away.
int gemsOf(const Json::Value& value) { return value.isInt() && value.asInt() > 0 ? value.asInt() : 0; }

}  // namespace

ServletReply ActivityRules::levelPrize(ServletCall& call) { return competitionPrize(call, true); }

ServletReply ActivityRules::arenaPrize(ServletCall& call) { return competitionPrize(call, false); }

ServletReply ActivityRules::redEnvelope(ServletCall& call) {
  auto times = ActivityWindows::of(call.world(), call.zone(), ActivityWindows::kRedEnvelope);
  const std::int64_t now = nowSeconds(call);
  // The envelope can be opened from the activity's begin to the reward window's end, across both
  // windows and any gap between them.
  if (!times || now <= times->activityBegin || now >= times->rewardEnd)
    return ServletReply::error(kNothingToClaim, "the envelope is closed");
  if (flagOf(*call.player(), kEnvelopeFlag) != 0) return ServletReply::error(kNothingToClaim, "envelope opened");
  Rewards rewards(call.world(), call.delta());
  rewards.coin(gemsOf(call.world().rule("activity")["redEnvelopeGems"]));
  call.delta().roleFlag("operatingReward", kEnvelopeFlag, 1);
  return ServletReply::ok(dropMember(rewards));
}

ServletReply ActivityRules::refund(ServletCall& call) {
  const Json::Value& id = call.data()["id"];
  // The slot number picks a flag and a row of the rules: only 1 to 7.
  if (!id.isInt() || id.asInt() < 1 || id.asInt() > kRefundSlots)
    return ServletReply::error(kBadRequest, "slot 1 to 7 expected");
  const int slot = id.asInt();
  auto times = ActivityWindows::of(call.world(), call.zone(), ActivityWindows::kRefund);
  const std::int64_t now = nowSeconds(call);
  if (!times || now <= times->rewardBegin || now >= times->rewardEnd)
    return ServletReply::error(kNothingToClaim, "the refund is not given now");
  PlayerState& player = *call.player();
  if (player.roleInt("totalCostCoin") <= 0) return ServletReply::error(kNothingToClaim, "no gems spent");
  // Slots count from 1 and flags from 0: slots 1 to 7 use indexes 0 to 6, which leaves index 7 to
  // the envelope.
  if (flagOf(player, slot - 1) != 0) return ServletReply::error(kNothingToClaim, "slot taken");
  const Json::Value& gems = call.world().rule("activity")["refundGems"];
  Rewards rewards(call.world(), call.delta());
  // The index is checked against the list first; a slot past its end pays 0 gems.
  rewards.coin(gems.isArray() && Json::ArrayIndex(slot - 1) < gems.size() ? gemsOf(gems[slot - 1]) : 0);
  call.delta().roleFlag("operatingReward", slot - 1, 1);
  return ServletReply::ok(dropMember(rewards));
}

}  // namespace devserver::rules
