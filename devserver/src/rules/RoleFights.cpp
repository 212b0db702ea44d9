/*
 * Turns roles into what the player-against-player modes send: an opponent record with icon keys,
 * and a battle script made by FightBuilder. The caller has already decided who wins; script passes
 * that outcome on for the builder to stage. hasLineup tells beforehand whether a role has a hero
 * to field, and plain decides whether an opponent's name may go into the script.
 */
#include "devserver/src/rules/RoleFights.h"

#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>

namespace devserver::rules {

namespace {

// The record shows sites 1 to 5, while hasLineup also accepts site 6, so a role can have a lineup
// and still an empty "cards".
constexpr int kFormationSites = 5;
// The client names an opponent hero's icon "Icon_<the key's first five characters>.png".
constexpr std::size_t kIconKeyLength = 5;

std::string skinNameOf(const World& world, int skinId) {
  const Json::Value* skin = TableRows::find(world.table("skin.json"), skinId);
  return skin ? TableRows::textOf(*skin, "skinName") : std::string();
}

// The skin a hero wears: the role's skin of its type with status 1, else the type's default.
int wornSkin(const PlayerState& p, int type, int defaultSkin) {
  auto skins = p.keyed.find("skin");
  if (skins == p.keyed.end()) return defaultSkin;
  // The first match in the map's order wins if several skins of the type have status 1.
  for (const auto& [key, s] : skins->second)
    if (TableRows::intOf(s, "status", 0) == 1 && TableRows::intOf(s, "cardId", 0) == type)
      return TableRows::intOf(s, "skinId", 0);
  return defaultSkin;
}

// The key whose first five characters are the hero's icon name, the skin name its own icon carries: the worn
// skin's when five characters hold it, else the default skin's; a longer name cannot be named and goes as it is.
std::string iconKey(const World& world, const PlayerState& p, const Json::Value& card) {
  const int cardId = TableRows::intOf(card, "cardId", 0);
  const Json::Value* row = TableRows::find(world.table("card.json"), cardId);
  const int defaultSkin = row ? TableRows::intOf(*row, "defaultskin", 0) : 0;
  // Skins refer to a hero type, which is the card id without its last two digits: card 500123 has
  // type 5001.
  std::string name = skinNameOf(world, wornSkin(p, cardId / 100, defaultSkin));
  // A seven-character worn skin gives way to a default of five, but stays if the default is empty
  // or also too long.
  if (name.size() > kIconKeyLength) {
    std::string fallback = skinNameOf(world, defaultSkin);
    if (!fallback.empty() && fallback.size() <= kIconKeyLength) name = fallback;
  }
  return name;
}

}  // namespace

// Compares plain ASCII ranges, so the locale has no say and the bytes of a Chinese name fail; an
// empty name fails too.
bool RoleFights::plain(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool RoleFights::hasLineup(const PlayerState& role) {
  auto cards = role.keyed.find("card");
  if (cards == role.keyed.end()) return false;
  return std::any_of(cards->second.begin(), cards->second.end(), [](const auto& entry) {
    const int id = TableRows::intOf(entry.second, "cardId", 0);
    const int site = TableRows::intOf(entry.second, "fightPos", 0);
    // The id range keeps out NPC cards, which start at 600000 and cannot make a lineup alone.
    return id >= 500000 && id < 600000 && site >= 1 && site <= 6;
  });
}

Json::Value RoleFights::record(const World& world, const PlayerState& p) {
  Json::Value r(Json::objectValue);
  r["roleId"] = Json::Int64(p.roleId());
  r["roleName"] = p.role["roleName"].isString() ? p.role["roleName"] : Json::Value("");
  r["level"] = Json::Int64(p.roleInt("level"));
  r["arenaRank"] = Json::Int64(p.roleInt("arenaRank"));
  Json::Value cards(Json::objectValue);
  auto it = p.keyed.find("card");
  if (it != p.keyed.end()) {
    for (const auto& [uid, card] : it->second) {
      int site = TableRows::intOf(card, "fightPos", 0);
      if (site < 1 || site > kFormationSites) continue;
      std::string key = iconKey(world, p, card);
      // A hero without a known skin name is left out, as an empty key would name no icon.
      if (!key.empty()) cards[key] = TableRows::intOf(card, "rarity", 1);
    }
  }
  r["cards"] = cards;
  return r;
}

// The request holds pointers to self and fight.farRole, so both must outlive the build. An empty
// result means the builder refused, with the reason in why.
std::optional<Json::Value> RoleFights::script(const World& world, const PlayerState& self, const Fight& fight,
                                              std::string* why) {
  fight::FightTables tables = fight::FightTables::fromWorld(world);
  fight::FightRequest request;
  // Mixes the role with the clock, so the seed varies between roles and moments; role 2 at 1000 ms
  // gives 2 * 7919 + 1000 = 16838. Unsigned arithmetic lets large values wrap harmlessly.
  request.seed = static_cast<std::uint64_t>(self.roleId()) * 7919u + static_cast<std::uint64_t>(world.nowMs());
  request.nearRole = &self;
  request.farRole = fight.farRole;
  request.farFormation = fight.farFormation;
  request.outcome = fight.won ? fight::FightOutcome::Win : fight::FightOutcome::Loss;
  request.reason = fight.reason;
  request.actions = fight.actions;
  // A name that isn't plain is dropped together with the level, leaving the request's defaults.
  if (plain(fight.opponentName)) {
    request.opponentName = fight.opponentName;
    request.opponentLevel = fight.opponentLevel;
  }
  return fight::FightBuilder(tables).build(request, why);
}

}  // namespace devserver::rules
