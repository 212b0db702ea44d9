/*
 * Sells cards from the pools in the gacha rules. Each draw follows one path: drawable confirms
 * that the gacha exists and has a pool, a payment is chosen and taken, handOut grants the cards,
 * and the quest counters go up. Free draws live in a limit row per gacha that holds the count used
 * and the time of the last one. config and drawOnce read that row through the same helpers, so the
 * numbers shown follow the rule that decides a payment.
 */
#include "devserver/src/rules/GachaRules.h"

#include "devserver/World.h"
#include "devserver/src/fight/FightRandom.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/ZoneCharts.h"

#include <cstdlib>
#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kTenDraws = 10;

const Json::Value& gachas(World& world) {
  const Json::Value& all = world.rule("gacha")["gachas"];
  // The shared null value lets callers always hold a valid reference, even when the rules are
  // absent.
  return all.isObject() ? all : Json::Value::nullSingleton();
}

const Json::Value* gachaOf(World& world, const Json::Value& id) {
  auto n = TableRows::idOf(id);
  if (!n) return nullptr;
  const Json::Value& all = gachas(world);
  if (!all.isObject()) return nullptr;
  const Json::Value& row = all[std::to_string(*n)];
  return row.isObject() ? &row : nullptr;
}

// A gacha that can hand out a card; checked before anything is paid.
const Json::Value* drawable(World& world, const Json::Value& id) {
  const Json::Value* gacha = gachaOf(world, id);
  // handOut picks an index below the pool size, so an empty pool has to be turned away before the
  // role pays.
  if (!gacha || !(*gacha)["cards"].isArray() || (*gacha)["cards"].empty()) return nullptr;
  return gacha;
}

const Json::Value* freeLimit(const PlayerState& state, int gachaId) {
  auto limits = state.keyed.find("limit");
  if (limits == state.keyed.end()) return nullptr;
  // Gacha 2 keeps its free draws in limit row 302.
  auto it = limits->second.find(GachaRules::kFreeLimitBase + gachaId);
  return it == limits->second.end() ? nullptr : &it->second;
}

int freeLeft(const PlayerState& state, int gachaId, const Json::Value& gacha) {
  const Json::Value* used = freeLimit(state, gachaId);
  // Held at 0 or above: if the rules drop from 3 free draws to 1 after 2 were used, the difference
  // of -1 reads as none left.
  int left = TableRows::intOf(gacha, "freeCount", 0) - (used ? TableRows::intOf(*used, "count", 0) : 0);
  return left > 0 ? left : 0;
}

// Seconds until the next free draw: the cool-down from the last free one, or the next day once none is left.
std::int64_t coolTimes(World& world, const PlayerState& state, int gachaId, const Json::Value& gacha) {
  // A gacha that offers no free draws reports no wait. That does not make it free, because
  // drawOnce also asks freeLeft.
  if (TableRows::intOf(gacha, "freeCount", 0) <= 0) return 0;
  std::int64_t now = world.nowMs() / 1000;
  // Both times are cut from milliseconds to seconds before the subtraction.
  if (freeLeft(state, gachaId, gacha) == 0) return world.nextDayMs() / 1000 - now;
  const Json::Value* used = freeLimit(state, gachaId);
  if (!used || !(*used)["lastFree"].isIntegral()) return 0;
  // With the last free draw at second 1000 and a cool-down of 600, second 1200 leaves 400 to wait;
  // from second 1600 on it is 0.
  std::int64_t ready = (*used)["lastFree"].asInt64() + TableRows::intOf(gacha, "cooldown", 0);
  return ready > now ? ready - now : 0;
}

int ownedTokens(const PlayerState& state, int itemId) {
  auto items = state.keyed.find("item");
  if (items == state.keyed.end()) return 0;
  // Stacks are not looked up by itemId, so they are searched. This and spendTokens both settle on
  // the first stack that matches, so an amount found here is there to be taken.
  for (const auto& [id, element] : items->second)
    if (element["itemId"].asInt() == itemId) return element["itemNum"].asInt();
  return 0;
}

void spendTokens(Delta& delta, int itemId, int num) {
  // Takes num from the first matching stack without checking that it holds enough; callers compare
  // with ownedTokens first.
  for (const auto& [id, element] : delta.state().keyed["item"]) {
    if (element["itemId"].asInt() != itemId) continue;
    Json::Value stack = element;
    stack["itemNum"] = stack["itemNum"].asInt() - num;
    if (stack["itemNum"].asInt() > 0) {
      delta.upsert("item", stack);
    } else {
      // A stack used up is removed instead of staying at 0.
      delta.remove("item", id);
    }
    // Leaving at once matters: the walk must not go on over a map whose element was just replaced
    // or removed.
    return;
  }
}

// Draws the cards. The player state's "card" the reply carries holds exactly the new cards, each with its
// uid as "id", which is the list of the draw.
ServletReply handOut(ServletCall& call, const Json::Value& gacha, int count) {
  const Json::Value& pool = gacha["cards"];
  Delta& delta = call.delta();
  Rewards rewards(call.world(), delta);
  for (int i = 0; i < count; ++i) {
    // Every card is picked from the full pool, so one draw of ten can hold the same card more than
    // once.
    const Json::Value& id = pool[Json::ArrayIndex(call.world().draws().below(int(pool.size())))];
    if (id.isInt()) rewards.grant(Rewards::kCard, id.asInt(), 1);
  }
  call.world().markDirty(delta.state().roleId());
  return ServletReply::ok();
}

}  // namespace

// A discount of 90 is the percentage paid, not the part taken off: at a price of 280, ten draws
// cost 90 * 280 * 10 / 100 = 2520. Widening first avoids int overflow, and dividing last loses
// only the final fraction: 85 percent of 33 gives 280, from 280.5.
std::int64_t GachaRules::tenPrice(int discount, int price) { return std::int64_t(discount) * price * kTenDraws / 100; }

ServletReply GachaRules::config(ServletCall& call) {
  const Json::Value& all = gachas(call.world());
  const PlayerState& state = call.delta().state();
  Json::Value store(Json::objectValue);
  if (all.isObject())
    for (const std::string& name : all.getMemberNames()) {
      const Json::Value& gacha = all[name];
      // A name that does not start with a number becomes 0 and is skipped, as are negative ids.
      int id = std::atoi(name.c_str());
      if (!gacha.isObject() || id <= 0) continue;
      Json::Value shown(Json::objectValue);
      // Only these members are copied; the card pool and the length of the cool-down stay on the
      // server.
      for (const char* key : {"price", "itemId", "itemNum", "freeCount"}) shown[key] = TableRows::intOf(gacha, key, 0);
      shown["curCount"] = freeLeft(state, id, gacha);
      shown["coolTimes"] = Json::Int64(coolTimes(call.world(), state, id, gacha));
      store[name] = shown;
    }
  Json::Value members(Json::objectValue);
  members["storeGacha"] = store;
  return ServletReply::ok(members);
}

ServletReply GachaRules::drawOnce(ServletCall& call) {
  const Json::Value* gacha = drawable(call.world(), call.data()["id"]);
  if (!gacha) return ServletReply::error(kBadRequest, "no such gacha");
  // Dereferencing is sound because drawable already read the same id through idOf and would have
  // returned null.
  int id = int(*TableRows::idOf(call.data()["id"]));
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  World& world = call.world();
  int itemId = TableRows::intOf(*gacha, "itemId", 0);
  int itemNum = TableRows::intOf(*gacha, "itemNum", 0);
  int price = TableRows::intOf(*gacha, "price", 0);
  // Both conditions count: with one of 3 free draws used and 100 seconds of cool-down left, the
  // draw has to be paid for.
  bool free = freeLeft(state, id, *gacha) > 0 && coolTimes(world, state, id, *gacha) == 0;
  if (free) {
    const Json::Value* used = freeLimit(state, id);
    Json::Value limit(Json::objectValue);
    limit["limitType"] = kFreeLimitBase + id;
    // The count builds on the row in force, so the first free draw stores 1. The time is stored in
    // seconds, the unit coolTimes calculates in.
    limit["count"] = (used ? TableRows::intOf(*used, "count", 0) : 0) + 1;
    limit["lastFree"] = Json::Int64(world.nowMs() / 1000);
    delta.upsert("limit", limit);
  } else if (itemNum > 0 && ownedTokens(state, itemId) >= itemNum) {
    spendTokens(delta, itemId, itemNum);
  } else if (state.roleInt("coin") >= price) {
    delta.addRole("coin", -price);
  } else {
    return ServletReply::error(kNoGems, "not enough gems");
  }
  // Every refusal lies above this point, so cards are granted only after a payment or a recorded
  // free draw.
  ServletReply reply = handOut(call, *gacha, 1);
  QuestProgress::raise(world, state, QuestProgress::kGachaOnce);
  // A free draw raises both counters, a paid one only the first.
  if (free) QuestProgress::raise(world, state, QuestProgress::kGachaFree);
  return reply;
}

ServletReply GachaRules::drawTen(ServletCall& call) {
  const Json::Value* gacha = drawable(call.world(), call.data()["id"]);
  if (!gacha) return ServletReply::error(kBadRequest, "no such gacha");
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  int itemId = TableRows::intOf(*gacha, "itemId", 0);
  int itemNum = TableRows::intOf(*gacha, "itemNum", 0);
  // The percentage comes from the parameters of the caller's zone, so the price can differ between
  // zones.
  std::int64_t gems = tenPrice(ZoneCharts::worldParInt(call.world(), call.zone(), "gachadiscount"),
                               TableRows::intOf(*gacha, "price", 0));
  // Payment is all tokens or all gems: at 1 token a draw, a role holding 9 pays the whole price in
  // gems. Free draws are not consulted here, and their row stays as it is.
  if (itemNum > 0 && ownedTokens(state, itemId) >= itemNum * kTenDraws) {
    spendTokens(delta, itemId, itemNum * kTenDraws);
  } else if (state.roleInt("coin") >= gems) {
    delta.addRole("coin", -gems);
  } else {
    return ServletReply::error(kNoGems, "not enough gems");
  }
  ServletReply reply = handOut(call, *gacha, kTenDraws);
  QuestProgress::raise(call.world(), state, QuestProgress::kGachaTen);
  return reply;
}

}  // namespace devserver::rules
