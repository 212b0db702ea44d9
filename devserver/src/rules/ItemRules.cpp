/*
 * Turns bag items into their listed effect or into gold. Both servlets check the request and its
 * table or rules entry first and the bag second, and change the role only after the last refusal,
 * so an error reply leaves the stack whole. From there the order is the same: take from the stack
 * through the call's Delta, raise the daily quest, book the gain. The rename ticket leaves this
 * path before any of these checks.
 */
#include "devserver/src/rules/ItemRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/AccountRules.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/RoleStock.h"
#include "devserver/src/rules/TableRows.h"

#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNotOwned = 4;
constexpr int kLargestEffect = 1000000;

// A role counter raised by an effect, within the bound every effect has.
void raise(Delta& delta, const Json::Value& effect, const char* key) {
  // A value that is absent, not an int, zero, negative or above the bound adds nothing and raises
  // no error; the item is spent all the same.
  const Json::Value& by = effect[key];
  if (by.isInt() && by.asInt() > 0 && by.asInt() <= kLargestEffect) delta.addRole(key, by.asInt());
}

// Decides whether the reply gets a "drop" member: an item that only raises "energy" or "pkPoint"
// answers with a plain ok.
bool handsOut(const Json::Value& effect) {
  for (const char* key : {"gold", "exp", "coin"}) {
    if (effect[key].isInt() && effect[key].asInt() > 0) return true;
  }
  return effect["drop"].isArray() && !effect["drop"].empty();
}

}  // namespace

// Truncates per unit, before the caller multiplies by the count: price 15 at itemsale 50 gives
// 7.5, so 7, and a stack of 10 brings 70, not 75.
int ItemRules::unitPrice(int price, int itemSale) {
  return static_cast<int>(static_cast<float>(price) * (static_cast<float>(itemSale) / 100.0f));
}

ServletReply ItemRules::use(ServletCall& call) {
  const Json::Value& id = call.data()["id"];
  if (id.isInt() && id.asInt() == AccountRules::kRenameTicket) return AccountRules::useItem(call);
  const Json::Value& num = call.data()["num"];
  if (!id.isInt() || !num.isInt() || num.asInt() != 1) return ServletReply::error(kBadRequest, "id and num 1 needed");
  const Json::Value& items = call.world().rule("items");
  const Json::Value& effect = items.isObject() ? items[std::to_string(id.asInt())] : Json::Value::nullSingleton();
  if (!effect.isObject()) return ServletReply::error(kBadRequest, "the item has no use");
  Delta& delta = call.delta();
  const Json::Value* stack = RoleStock::stack(delta.state(), id.asInt());
  if (!stack) return ServletReply::error(kNotOwned, "the item is not owned");
  RoleStock::take(delta, *stack, 1);
  QuestProgress::raise(call.world(), delta.state(), QuestProgress::kUseItem);
  raise(delta, effect, "energy");
  raise(delta, effect, "pkPoint");
  if (!handsOut(effect)) return ServletReply::ok();
  Rewards rewards(call.world(), delta);
  rewards.grant(effect);
  Json::Value extra(Json::objectValue);
  extra["drop"] = rewards.drop();
  return ServletReply::ok(extra);
}

ServletReply ItemRules::sell(ServletCall& call) {
  const Json::Value& id = call.data()["id"];
  if (!id.isInt()) return ServletReply::error(kBadRequest, "no id");
  const Json::Value* row = TableRows::find(call.world().table("item.json"), id.asInt());
  const int price = row ? TableRows::intOf(*row, "price", 0) : 0;
  if (price <= 0) return ServletReply::error(kBadRequest, "the item cannot be sold");
  Delta& delta = call.delta();
  const Json::Value* stack = RoleStock::stack(delta.state(), id.asInt());
  if (!stack) return ServletReply::error(kNotOwned, "the item is not owned");
  // Read before the take below, which uses up the stack.
  const int count = TableRows::intOf(*stack, "itemNum", 0);
  const int each = unitPrice(price, RoleStock::worldParInt(call, "itemsale"));
  RoleStock::take(delta, *stack, count);
  // Widened before the multiplication, so a large stack at a high price does not overflow an int.
  delta.addRole("gold", static_cast<std::int64_t>(each) * count);
  QuestProgress::raise(call.world(), delta.state(), QuestProgress::kSellItem);
  return ServletReply::ok();
}

}  // namespace devserver::rules
