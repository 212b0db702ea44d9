#include "devserver/src/rules/RoleFights.h"

#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>

namespace devserver::rules {

namespace {

constexpr int kFormationSites = 5;

}  // namespace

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
      int skinId = TableRows::intOf(card, "skinId", 0);
      if (skinId == 0)
        if (const Json::Value* row = TableRows::find(world.table("card.json"), TableRows::intOf(card, "cardId", 0)))
          skinId = TableRows::intOf(*row, "defaultskin", 0);
      const Json::Value* skin = TableRows::find(world.table("skin.json"), skinId);
      std::string name = skin ? TableRows::textOf(*skin, "skinName") : std::string();
      if (!name.empty()) cards[name + "_" + std::to_string(uid)] = TableRows::intOf(card, "rarity", 1);
    }
  }
  r["cards"] = cards;
  return r;
}

std::optional<Json::Value> RoleFights::script(const World& world, const PlayerState& self, const Fight& fight,
                                              std::string* why) {
  fight::FightTables tables = fight::FightTables::fromWorld(world);
  fight::FightRequest request;
  request.seed = static_cast<std::uint64_t>(self.roleId()) * 7919u + static_cast<std::uint64_t>(world.nowMs());
  request.nearRole = &self;
  request.farRole = fight.farRole;
  request.farFormation = fight.farFormation;
  request.outcome = fight.won ? fight::FightOutcome::Win : fight::FightOutcome::Loss;
  request.reason = fight.reason;
  request.actions = fight.actions;
  if (plain(fight.opponentName)) {
    request.opponentName = fight.opponentName;
    request.opponentLevel = fight.opponentLevel;
  }
  return fight::FightBuilder(tables).build(request, why);
}

}  // namespace devserver::rules
