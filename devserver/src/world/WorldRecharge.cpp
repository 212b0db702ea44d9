/*
 * Applies one recharge.json offer to a role and returns the resulting changes as JSON. Coins are
 * added first, since the VIP level is then worked out from the new total; the card or purchase
 * limit and the first-recharge task follow. An unknown role or offer returns nullopt before
 * anything is touched.
 */
#include "devserver/Delta.h"
#include "devserver/World.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>

namespace devserver {

namespace {

constexpr int kMonthlyCard = 200;
constexpr int kFirstPurchaseTypes[] = {201, 202, 203, 204};
constexpr std::int64_t kDaySeconds = 86400;
constexpr int kCardDays = 30;
constexpr int kFirstPayBonusTask = 2;  // VIP task done by the first recharge

}  // namespace

std::optional<Json::Value> World::recharge(std::int64_t role, int row) {
  PlayerState* state = player(role);
  const Json::Value* offer = rules::TableRows::find(table("recharge.json"), row);
  if (!state || !offer) return std::nullopt;
  Delta delta(*state, nowMs());
  int coin = std::max(0, rules::TableRows::intOf(*offer, "coin", 0));
  int present = std::max(0, rules::TableRows::intOf(*offer, "present", 0));
  delta.addRole("coin", coin + present);
  // Only "coin" counts towards the VIP total: coin 100 with present 20 adds 120 to the balance and
  // 100 here.
  delta.addRole("totalCoin", coin);

  std::int64_t total = state->roleInt("totalCoin");
  // Starting from the current level means a recharge can raise it but not lower it.
  std::int64_t vip = state->roleInt("vipLevel");
  for (const Json::Value& level : table("viprole.json"))
    if (level.isObject() && level["recharge"].isInt() && level["recharge"].asInt64() <= total &&
        level["viplevel"].isInt())
      vip = std::max<std::int64_t>(vip, level["viplevel"].asInt64());
  delta.role("vipLevel", Json::Int64(vip));

  int type = rules::TableRows::intOf(*offer, "type", 0);
  if (type == kMonthlyCard) {
    // Works in seconds and extends from the later of expiry and now: with 10 days left the card
    // then runs 40 days.
    std::int64_t from = std::max(state->roleInt("monthVipTime"), nowMs() / 1000);
    delta.role("monthVipTime", Json::Int64(from + kCardDays * kDaySeconds));
  } else if (std::find(std::begin(kFirstPurchaseTypes), std::end(kFirstPurchaseTypes), type) !=
             std::end(kFirstPurchaseTypes)) {
    Json::Value limit(Json::objectValue);
    limit["limitType"] = type;
    limit["count"] = 1;
    delta.upsert("limit", limit);
  }
  // Later recharges leave the task alone, so its value stays the first recharge's coins.
  if (!state->vipTasks.count(kFirstPayBonusTask)) {
    Json::Value task(Json::objectValue);
    task["taskId"] = kFirstPayBonusTask;
    task["status"] = 0;
    task["value"] = coin;
    state->vipTasks[kFirstPayBonusTask] = task;
  }
  markDirty(role);
  Json::Value changed(Json::objectValue);
  delta.mergeInto(changed);
  return changed;
}

}  // namespace devserver
