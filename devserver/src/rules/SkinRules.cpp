/*
 * Sells hero skins for gems and changes which owned skin is worn, with the resulting changes going
 * through the delta. The two requests use "skinId" differently: buy takes a row of the skin table
 * and creates an entry with its own new id, while wear takes that entry's id. The hero type copied
 * into the entry on purchase is what wear later uses to find the skins that exclude one another.
 */
#include "devserver/src/rules/SkinRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/TableRows.h"

#include <vector>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNoGems = 2;
constexpr int kNotOwned = 4;
constexpr int kLocked = 6;
constexpr int kWorn = 1;

int intOf(const Json::Value& v, const char* key) { return TableRows::intOf(v, key, 0); }

}  // namespace

ServletReply SkinRules::buy(ServletCall& call) {
  const Json::Value& id = call.data()["skinId"];
  if (!id.isInt()) return ServletReply::error(kBadRequest, "no skinId");
  const Json::Value* row = TableRows::find(call.world().table("skin.json"), id.asInt());
  if (!row) return ServletReply::error(kBadRequest, "no such skin");
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  // The map is keyed by entry id, not by table row, so finding out whether the skin is owned takes
  // a look through every entry.
  for (const auto& [key, skin] : state.keyed["skin"]) {
    if (intOf(skin, "skinId") == id.asInt()) return ServletReply::error(kBadRequest, "the skin is owned");
  }
  // A row without its price is not for sale: it would go for nothing.
  if (!(*row)["price"].isInt() || (*row)["price"].asInt() < 0)
    return ServletReply::error(kLocked, "the skin is not for sale");
  const int price = intOf(*row, "price");
  if (intOf(*row, "vipBuy") > state.roleInt("vipLevel")) return ServletReply::error(kLocked, "VIP level too low");
  if (state.roleInt("coin") < price) return ServletReply::error(kNoGems, "not enough gems");
  Json::Value skin(Json::objectValue);
  // The id is drawn only after all the checks, so a refused purchase uses none up.
  skin["id"] = Json::Int64(state.newUid());
  skin["skinId"] = id.asInt();
  skin["status"] = 0;
  skin["cardId"] = intOf(*row, "cardID");
  delta.upsert("skin", skin);
  delta.addRole("coin", -price);
  return ServletReply::ok();
}

ServletReply SkinRules::wear(ServletCall& call) {
  const Json::Value& id = call.data()["skinId"];
  if (!id.isInt64()) return ServletReply::error(kBadRequest, "no skinId");
  Delta& delta = call.delta();
  auto& skins = delta.state().keyed["skin"];
  auto chosen = skins.find(id.asInt64());
  if (chosen == skins.end()) return ServletReply::error(kNotOwned, "no such skin");
  const int type = intOf(chosen->second, "cardId");
  // Changed entries are collected first and written after the loop, because an upsert may alter
  // the map being walked.
  std::vector<Json::Value> changed;
  for (const auto& [key, skin] : skins) {
    const bool wanted = key == id.asInt64();
    // Skips other hero types and entries already in the right state. With A worn, B chosen and C
    // not worn, only A and B change; choosing the worn skin again changes nothing and still
    // succeeds.
    if (intOf(skin, "cardId") != type || (intOf(skin, "status") == kWorn) == wanted) continue;
    Json::Value s = skin;
    s["status"] = wanted ? kWorn : 0;
    changed.push_back(s);
  }
  for (auto& s : changed) delta.upsert("skin", s);
  return ServletReply::ok();
}

}  // namespace devserver::rules
