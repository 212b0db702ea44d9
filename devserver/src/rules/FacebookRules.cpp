/*
 * Records the names a player has invited and pays tiered prizes for their number. invite adds
 * names to the player's list, getPrize compares the length of that list with a tier's "need", and
 * prizeList shows both. The names and claimed tiers are changed directly on the player, so each
 * method that changes them also marks him dirty. Limits and prize contents come from the "invites"
 * rule, and the thresholds from "fb_prize.json".
 */
#include "devserver/src/rules/FacebookRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/Utf8.h"

#include <algorithm>
#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kClaimed = 9;
constexpr int kNotReached = 20;
// Tiers run from 1 to this number, both in the listing and in the claims accepted.
constexpr int kTiers = 5;

const Json::Value& rules(World& world) { return world.rule("invites"); }

int cap(World& world, const char* key, int fallback) {
  const Json::Value& r = rules(world);
  return r.isObject() ? TableRows::intOf(r, key, fallback) : fallback;
}

// The "need" of the tier's "fb_prize.json" row; nothing for a tier without one.
const Json::Value* tierRow(World& world, int tier) {
  return TableRows::find(world.table("fb_prize.json"), tier, "prize_id");
}

Json::Value listing(World& world, const PlayerState& player) {
  Json::Value members(Json::objectValue);
  members["inviters"] = Json::Value(Json::arrayValue);
  for (const std::string& name : player.fbInviters) members["inviters"].append(name);
  members["prizes"] = Json::Value(Json::arrayValue);
  // Each tier is listed even without a table row, with a "need" of 0; getPrize refuses to pay such
  // a tier.
  for (int tier = 1; tier <= kTiers; ++tier) {
    const Json::Value* row = tierRow(world, tier);
    Json::Value prize(Json::objectValue);
    prize["prize_id"] = tier;
    prize["need"] = row ? TableRows::intOf(*row, "need", 0) : 0;
    prize["is_get"] = player.fbPrizes.count(tier) ? 1 : 0;
    members["prizes"].append(prize);
  }
  return members;
}

}  // namespace

ServletReply FacebookRules::prizeList(ServletCall& call) {
  return ServletReply::ok(listing(call.world(), *call.player()));
}

ServletReply FacebookRules::invite(ServletCall& call) {
  const Json::Value& names = call.data()["inviters"];
  World& world = call.world();
  // Too long a list is refused as a whole, whereas single unusable names further down are skipped
  // and the rest still count.
  if (!names.isArray() || static_cast<int>(names.size()) > cap(world, "maxNames", 50))
    return ServletReply::error(kBadRequest, "no invited names");
  PlayerState& player = *call.player();
  const std::size_t maxInviters = static_cast<std::size_t>(cap(world, "maxInviters", 500));
  const std::size_t maxCharacters = static_cast<std::size_t>(cap(world, "maxCharacters", 64));
  bool changed = false;
  for (const Json::Value& name : names) {
    // A full list ends the loop quietly, and the names added before that are kept.
    if (player.fbInviters.size() >= maxInviters) break;
    if (!name.isString()) continue;
    const std::string text = name.asString();
    if (text.empty() || !Utf8::valid(text) || Utf8::characters(text) > maxCharacters) continue;
    // A name counts once however often it is sent, because getPrize goes by the length of this
    // list.
    if (std::find(player.fbInviters.begin(), player.fbInviters.end(), text) != player.fbInviters.end()) continue;
    player.fbInviters.push_back(text);
    changed = true;
  }
  if (changed) world.markDirty(player.roleId());
  return ServletReply::ok();
}

ServletReply FacebookRules::getPrize(ServletCall& call) {
  const Json::Value& id = call.data()["prize_id"];
  World& world = call.world();
  // The range is tested before the lookup, so a row beyond the listed tiers cannot be claimed.
  const Json::Value* row = id.isInt() && id.asInt() >= 1 && id.asInt() <= kTiers ? tierRow(world, id.asInt()) : nullptr;
  if (!row) return ServletReply::error(kBadRequest, "no such prize");
  const int tier = id.asInt();
  PlayerState& player = *call.player();
  if (player.fbPrizes.count(tier)) return ServletReply::error(kClaimed, "prize claimed");
  if (static_cast<int>(player.fbInviters.size()) < TableRows::intOf(*row, "need", 0))
    return ServletReply::error(kNotReached, "not enough friends invited");
  Rewards rewards(world, call.delta());
  const Json::Value& prizes = rules(world)["prizes"];
  // A tier without configured prizes grants nothing here but is still marked as claimed below.
  if (prizes.isObject())
    for (const Json::Value& r : prizes[std::to_string(tier)])
      if (r.isObject())
        rewards.grant(TableRows::intOf(r, "type", 0), TableRows::intOf(r, "id", 0), TableRows::intOf(r, "num", 0));
  // Entered before the listing is built, so the reply already shows this tier with "is_get" 1.
  player.fbPrizes.insert(tier);
  world.markDirty(player.roleId());
  Json::Value members = listing(world, player);
  members["drop"] = rewards.drop();
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
