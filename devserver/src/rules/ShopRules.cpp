/*
 * Sells goods from the zone's chart and pays out VIP task rewards, working on the player state
 * behind the call's delta. A purchase checks the request, the VIP level, the quota and the purse
 * in turn before it changes anything, then writes payment, goods and counter through the delta.
 * The task methods change the state's task map directly, mark the player dirty and send the task
 * list back with the reply. The price comes from cost, which depends on nothing but its arguments.
 */
#include "devserver/src/rules/ShopRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/ZoneCharts.h"

#include <algorithm>
#include <cmath>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNoGold = 2;
constexpr int kNoGems = 3;
constexpr int kNotFound = 4;
constexpr int kLocked = 6;
constexpr int kQuotaUsed = 7;
constexpr int kLastAchievement = 1000;
constexpr int kNothingToClaim = 9;
constexpr int kGold = 1;
constexpr int kGems = 2;
constexpr int kMostAtOnce = 999;
constexpr int kRateGameTask = 42;
// The first-purchase bonus: VIP task 2, whose claim the client also reads as limit 4.
constexpr int kFirstPayBonusTask = 2;
constexpr int kFirstPayBonusLimit = 4;

std::int64_t limitCount(const PlayerState& state, int type) {
  auto members = state.keyed.find("limit");
  if (members == state.keyed.end()) return 0;
  auto it = members->second.find(type);
  return it == members->second.end() ? 0 : it->second["count"].asInt64();
}

// Falls back to a quota of 1 when the VIP row, the team's entry or an integer in it is missing, so
// a gap in the table never means unlimited sales.
int quotaOf(World& world, const PlayerState& state, int team) {
  const Json::Value* vip = TableRows::find(world.table("viprole.json"), int(state.roleInt("vipLevel")), "viplevel");
  if (!vip) return 1;
  // JSON member names are text, so the team number has to be turned into a string.
  const Json::Value& quota = (*vip)["saleLimit"][std::to_string(team)];
  return quota.isInt() ? quota.asInt() : 1;
}

double numberOf(const Json::Value& row, const char* key, double fallback) {
  const Json::Value& v = row[key];
  return v.isNumeric() ? v.asDouble() : fallback;
}

Json::Value taskList(const PlayerState& state) {
  Json::Value list(Json::arrayValue);
  for (const auto& [id, task] : state.vipTasks) list.append(task);
  return list;
}

}  // namespace

// Each unit costs "add" more than the one before, counted from the units already bought. With
// price 10, add 2, 3 bought and n 2 the units cost 16 and 18: the flat part is 20, the rising part
// 14, the sum 34.
std::int64_t ShopRules::cost(int price, int add, bool limited, std::int64_t bought, int n, double discount) {
  std::int64_t sum = std::int64_t(n) * price;
  // The division by 2 is exact: either n or 2 * bought + n - 1 is even. The casts keep the
  // products in 64 bits.
  if (limited) sum += std::int64_t(n) * (std::int64_t(add) * (2 * bought + n - 1)) / 2;
  // The client's factor is a float: a product whole in decimals must not lose a unit to it.
  double product = double(sum) * discount;
  // The cast truncates, so a small margin is added first: 100 at 0.29 comes out just below 29 in
  // binary and would be charged as 28. Above 1000 the relative part of the margin takes over, as
  // rounding error grows with the amount.
  return std::int64_t(product + std::max(1e-3, std::fabs(product) * 1e-6));
}

ServletReply ShopRules::buy(ServletCall& call) {
  const Json::Value& data = call.data();
  auto id = TableRows::idOf(data["id"]);
  if (!id || !data["num"].isInt()) return ServletReply::error(kBadRequest, "id and num expected");
  int n = data["num"].asInt();
  if (n < 1 || n > kMostAtOnce) return ServletReply::error(kBadRequest, "num out of range");
  const Json::Value& mall = ZoneCharts::chart(call.world(), call.zone(), "r_mall");
  const Json::Value* row = TableRows::find(mall, int(*id));
  if (!row) return ServletReply::error(kNotFound, "no such goods");

  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  if (state.roleInt("vipLevel") < TableRows::intOf(*row, "viplv", 0))
    return ServletReply::error(kLocked, "VIP level too low");
  int team = TableRows::intOf(*row, "limitteam", 0);
  // Team 0 means no quota: the counter is neither read nor written, and cost leaves out the rising
  // part.
  std::int64_t bought = team != 0 ? limitCount(state, team) : 0;
  // The whole order is refused, not cut down: with a quota of 5 and 3 bought, 2 more pass and 3
  // more do not.
  if (team != 0 && bought + n > quotaOf(call.world(), state, team))
    return ServletReply::error(kQuotaUsed, "today's quota is used up");

  std::int64_t price = cost(TableRows::intOf(*row, "price", 0), TableRows::intOf(*row, "limitsaleadd", 0), team != 0,
                            bought, n, numberOf(*row, "discount", 1.0));
  int currency = TableRows::intOf(*row, "currencyType", 0);
  // Gems are stored under "coin", so the purse name must not be taken from the word for the
  // currency.
  const char* purse = currency == kGems ? "coin" : currency == kGold ? "gold" : nullptr;
  if (!purse) return ServletReply::error(kBadRequest, "the goods are sold for an unknown currency");
  if (state.roleInt(purse) < price) return ServletReply::error(currency == kGems ? kNoGems : kNoGold, "not enough");

  // Every refusal lies above this line; from here on the purchase is carried out in full.
  delta.addRole(purse, -price);
  Rewards goods(call.world(), delta);
  goods.item(TableRows::intOf(*row, "item", 0), n);
  if (team != 0) {
    Json::Value limit(Json::objectValue);
    limit["limitType"] = team;
    // The new total, not the amount added; the next purchase's quota check and price both start
    // from it.
    limit["count"] = Json::Int64(bought + n);
    delta.upsert("limit", limit);
  }
  call.world().markDirty(state.roleId());
  return ServletReply::ok();
}

ServletReply ShopRules::claimTask(ServletCall& call) {
  auto id = TableRows::idOf(call.data()["id"]);
  if (!id) return ServletReply::error(kBadRequest, "id expected");
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  // A task can be claimed once it has an entry whose status is not 1, such as the 0 that rateGame
  // writes.
  auto task = state.vipTasks.find(int(*id));
  if (task == state.vipTasks.end() || task->second["status"].asInt() == 1)
    return ServletReply::error(kNothingToClaim, "nothing to claim");
  const Json::Value* row = TableRows::find(call.world().table("vipTask.json"), int(*id));
  if (!row) return ServletReply::error(kNotFound, "no such task");
  // The tasks above 1000 are the time-limited achievements: claimed up to the role's own deadline.
  if (*id > kLastAchievement && call.world().nowMs() / 1000 > state.roleInt("limitTime"))
    return ServletReply::error(kNothingToClaim, "the time-limited achievements are over");

  // The table row gives the reward's type and id but the count comes from the shop rules; a task
  // not listed there pays 1.
  const Json::Value& counts = call.world().rule("shop")["vipTaskRewards"];
  const Json::Value& count = counts.isObject() ? counts[std::to_string(*id)] : Json::Value::nullSingleton();
  Rewards reward(call.world(), delta);
  reward.grant(TableRows::intOf(*row, "rewardtype", 0), TableRows::intOf(*row, "drop", 0),
               count.isInt() ? count.asInt() : 1);
  // Written through the iterator into the state itself, and before taskList runs, so the list in
  // the reply shows the task as taken. A second claim then stops at the status check above.
  task->second["status"] = 1;
  if (*id == kFirstPayBonusTask) {
    Json::Value limit(Json::objectValue);
    limit["limitType"] = kFirstPayBonusLimit;
    limit["count"] = 1;
    delta.upsert("limit", limit);
  }
  call.world().markDirty(state.roleId());
  Json::Value members(Json::objectValue);
  members["drop"] = reward.drop();
  members["vipTask"] = taskList(state);
  return ServletReply::ok(members);
}

ServletReply ShopRules::rateGame(ServletCall& call) {
  auto id = TableRows::idOf(call.data()["id"]);
  if (!id || *id != kRateGameTask) return ServletReply::error(kBadRequest, "only the rate-the-game task");
  PlayerState& state = call.delta().state();
  // An entry that exists is left alone, so repeating the request cannot reopen a task whose reward
  // was taken.
  if (!state.vipTasks.count(kRateGameTask)) {
    Json::Value task(Json::objectValue);
    task["taskId"] = kRateGameTask;
    // Status 0 is what claimTask accepts; the reward itself is paid only by that later call.
    task["status"] = 0;
    task["value"] = 1;
    state.vipTasks[kRateGameTask] = task;
    call.world().markDirty(state.roleId());
  }
  Json::Value members(Json::objectValue);
  members["vipTask"] = taskList(state);
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
