/*
 * Builds the ranking lists for teams, single heroes, underbrush wins, and the level and arena
 * competitions. Each starts with the fillers from the rules, adds rows for the roles of the
 * caller's zone, sorts stably and cuts at kMaxRows. Because fillers go in first, a filler stands
 * ahead of a role with an equal value. Rows are computed from the players' current state at each
 * request; only the competitions' claims are kept, in a shared file per zone.
 */
#include "devserver/src/rules/RankRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace devserver::rules {

namespace {

// Cards with ids outside this range are left out of both the team and the hero rows.
constexpr int kHeroFirst = 500000;
constexpr int kHeroLast = 599999;
constexpr int kMainSites = 6;

// The row goes to the client; the role id stays beside it so that the caller's own place can be
// found after sorting.
struct Ranked {
  Json::Value row;
  std::int64_t role = 0;  // 0 for a filler
};

bool isHero(const Json::Value& card) {
  const int id = TableRows::intOf(card, "cardId", 0);
  return id >= kHeroFirst && id <= kHeroLast;
}

// The worn skin of the hero's type, else the type's default.
int skinOf(const PlayerState& player, const Json::Value& card) {
  // Dropping the last two digits gives the type: card 500123 has type 5001. A skin's "cardId"
  // holds such a type, not a full card id.
  const int type = TableRows::intOf(card, "cardId", 0) / 100;
  auto skins = player.keyed.find("skin");
  if (skins != player.keyed.end())
    for (const auto& [id, skin] : skins->second)
      if (TableRows::intOf(skin, "cardId", 0) == type && TableRows::intOf(skin, "status", 0) == 1)
        return TableRows::intOf(skin, "skinId", 0);
  // For type 5001 this gives 500100 + 300001 = 800101.
  return type * 100 + 300001;
}

std::string joined(const std::vector<int>& values) {
  std::string text;
  // The comma goes before each value but the first, so 3 and 5 give "3,5" and an empty list gives
  // an empty text.
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

const std::map<std::int64_t, Json::Value>& keyedOf(const PlayerState& player, const char* member) {
  // A shared empty map lets callers loop without a null check, and being static it outlives the
  // returned reference.
  static const std::map<std::int64_t, Json::Value> none;
  auto it = player.keyed.find(member);
  return it == player.keyed.end() ? none : it->second;
}

// Describes the heroes standing on the main sites. The fight value is the sum over these cards,
// not the role's own "fightValue", and the skin, rarity and level lists share one order, so the
// same position in each means the same hero.
Json::Value teamRow(const PlayerState& player) {
  std::vector<const Json::Value*> sited;
  for (const auto& [id, card] : keyedOf(player, "card")) {
    const int site = TableRows::intOf(card, "fightPos", 0);
    if (isHero(card) && site >= 1 && site <= kMainSites) sited.push_back(&card);
  }
  // The map runs by card key, so the cards have to be put in site order before the lists are
  // built.
  std::sort(sited.begin(), sited.end(), [](const Json::Value* a, const Json::Value* b) {
    return TableRows::intOf(*a, "fightPos", 0) < TableRows::intOf(*b, "fightPos", 0);
  });
  std::vector<int> skins, rarities, levels;
  int power = 0;
  for (const Json::Value* card : sited) {
    skins.push_back(skinOf(player, *card));
    rarities.push_back(TableRows::intOf(*card, "rarity", 0));
    levels.push_back(TableRows::intOf(*card, "level", 0));
    power += TableRows::intOf(*card, "fightValue", 0);
  }
  Json::Value row(Json::objectValue);
  row["role_name"] = TableRows::textOf(player.role, "roleName");
  row["role_level"] = TableRows::intOf(player.role, "level", 0);
  row["fight_value"] = power;
  row["skin_id"] = joined(skins);
  row["card_rarity"] = joined(rarities);
  row["card_level"] = joined(levels);
  return row;
}

std::vector<Json::Value> heroRows(const PlayerState& player) {
  std::vector<Json::Value> rows;
  for (const auto& [id, card] : keyedOf(player, "card")) {
    if (!isHero(card)) continue;
    std::vector<int> equips, levels;
    for (const auto& [equipKey, equip] : keyedOf(player, "equip"))
      if (TableRows::intOf(equip, "cardId", 0) == id) {
        equips.push_back(TableRows::intOf(equip, "equipId", 0));
        levels.push_back(TableRows::intOf(equip, "equipLevel", 0));
      }
    Json::Value row(Json::objectValue);
    row["role_id"] = Json::Int64(player.roleId());
    row["role_name"] = TableRows::textOf(player.role, "roleName");
    row["role_level"] = TableRows::intOf(player.role, "level", 0);
    row["fight_value"] = TableRows::intOf(card, "fightValue", 0);
    row["skin_id"] = skinOf(player, card);
    row["card_level"] = TableRows::intOf(card, "level", 0);
    row["card_rarity"] = TableRows::intOf(card, "rarity", 0);
    row["equip_id"] = joined(equips);
    row["equip_level"] = joined(levels);
    rows.push_back(row);
  }
  return rows;
}

// Ranks by fight value, highest first (ties keep their order), numbering from 1.
void rank(std::vector<Ranked>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const Ranked& a, const Ranked& b) {
    return TableRows::intOf(a.row, "fight_value", 0) > TableRows::intOf(b.row, "fight_value", 0);
  });
  // Overwrites a "rank" that a filler row brought along.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].row["rank"] = int(i) + 1;
}

std::vector<Ranked> fillers(World& world, const char* list) {
  std::vector<Ranked> rows;
  const Json::Value& fill = world.rule("ranks")[list];
  // A list missing from the rules just means no fillers. Their role id of 0 marks them as nobody's
  // own row.
  if (fill.isArray())
    for (const Json::Value& row : fill)
      if (row.isObject()) rows.push_back({row, 0});
  return rows;
}

Json::Value okData() {
  Json::Value data(Json::objectValue);
  data["errorCode"]["code"] = 0;
  data["errorCode"]["desc"] = "";
  return data;
}

}  // namespace

SocketReply RankRules::roleTops(zone::ZoneSocketCall& call) {
  std::vector<Ranked> rows = fillers(call.world, "teamFillers");
  for (std::int64_t role : call.world.roles()) {
    const PlayerState* player = call.world.player(role);
    if (player && player->zone == call.session.zone) rows.push_back({teamRow(*player), role});
  }
  rank(rows);
  Json::Value data = okData();
  data["roleTops"] = Json::Value(Json::arrayValue);
  // Set beforehand with rank 0 and replaced once the caller's row turns up in the ranking, so the
  // member is there even for a caller who is not in it.
  data["selfTop"] = teamRow(call.player);
  data["selfTop"]["rank"] = 0;
  // Runs over all rows, past the point where the list is full, so a caller below the cut still
  // gets the true rank.
  for (const Ranked& r : rows) {
    if (r.role == call.player.roleId()) data["selfTop"] = r.row;
    if (data["roleTops"].size() < Json::ArrayIndex(kMaxRows)) data["roleTops"].append(r.row);
  }
  return SocketReply::ok(data);
}

SocketReply RankRules::cardTops(zone::ZoneSocketCall& call) {
  std::vector<Ranked> rows = fillers(call.world, "heroFillers");
  for (std::int64_t role : call.world.roles()) {
    const PlayerState* player = call.world.player(role);
    if (!player || player->zone != call.session.zone) continue;
    // A role adds one row per hero and can therefore appear several times in the list.
    for (Json::Value& row : heroRows(*player)) rows.push_back({row, role});
  }
  rank(rows);
  Json::Value data = okData();
  data["cardTops"] = Json::Value(Json::arrayValue);
  for (const Ranked& r : rows)
    if (data["cardTops"].size() < Json::ArrayIndex(kMaxRows)) data["cardTops"].append(r.row);
  return SocketReply::ok(data);
}

ServletReply RankRules::bushRanks(ServletCall& call) {
  std::vector<Ranked> rows = fillers(call.world(), "bushFillers");
  for (std::int64_t role : call.world().roles()) {
    const PlayerState* player = call.world().player(role);
    if (!player || player->zone != call.zone()) continue;
    Json::Value row(Json::objectValue);
    row["role_id"] = Json::Int64(role);
    row["role_name"] = TableRows::textOf(player->role, "roleName");
    row["level"] = TableRows::intOf(player->role, "level", 0);
    row["server_id"] = player->zone;
    row["win"] = TableRows::intOf(player->role, "underbrushWin", 0);
    row["repeat_count"] = 0;
    row["status"] = 1;
    row["arena_rank"] = 0;
    row["modify_time"] = Json::Int64(call.world().nowMs() / 1000);
    // Roles without a win are left out; filler rows are not checked for this.
    if (row["win"].asInt() > 0) rows.push_back({row, role});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Ranked& a, const Ranked& b) {
    return TableRows::intOf(a.row, "win", 0) > TableRows::intOf(b.row, "win", 0);
  });
  Json::Value members(Json::objectValue);
  members["rank_info"] = Json::Value(Json::arrayValue);
  members["selfRank"] = 0;
  // The request may come without a player, who then counts as having no wins.
  members["selfWin"] = call.player() ? TableRows::intOf(call.player()->role, "underbrushWin", 0) : 0;
  for (std::size_t i = 0; i < rows.size() && i < std::size_t(kMaxRows); ++i) {
    members["rank_info"].append(rows[i].row);
    // Looks only within the rows sent, so a caller below the cut keeps rank 0. The test for 0
    // keeps a filler from matching a call without a role.
    if (rows[i].role != 0 && rows[i].role == std::int64_t(call.role())) members["selfRank"] = int(i) + 1;
  }
  return ServletReply::ok(members);
}

namespace {

// Reading and marking dirty must use the same name, so both go through here; zone 3 gives
// "activity/3.json".
std::string claimsFile(int zone) { return "activity/" + std::to_string(zone) + ".json"; }

const char* claimsKey(bool byLevel) { return byLevel ? "levelClaimed" : "arenaClaimed"; }

ServletReply rankInfo(ServletCall& call, bool byLevel) {
  Json::Value members(Json::objectValue);
  members["rank_info"] = Json::Value(Json::arrayValue);
  for (const RankRules::CompetitionRow& r : RankRules::competition(call.world(), call.zone(), byLevel))
    members["rank_info"].append(r.row);
  return ServletReply::ok(members);
}

}  // namespace

// Returns the live list inside the shared state, creating an array where there is none. Whoever
// changes it has to mark the file dirty, as markClaimed does.
Json::Value& RankRules::claims(World& world, int zone, bool byLevel) {
  Json::Value& list = world.sharedState(claimsFile(zone))[claimsKey(byLevel)];
  if (!list.isArray()) list = Json::Value(Json::arrayValue);
  return list;
}

void RankRules::markClaimed(World& world, int zone, bool byLevel, std::int64_t role) {
  // Appends without looking for an earlier entry; competition only asks whether the id occurs, so
  // a repeat changes nothing there.
  claims(world, zone, byLevel).append(Json::Int64(role));
  world.markSharedDirty(claimsFile(zone));
}

std::vector<RankRules::CompetitionRow> RankRules::competition(World& world, int zone, bool byLevel) {
  std::vector<CompetitionRow> rows;
  for (const Ranked& filler : fillers(world, byLevel ? "levelFillers" : "arenaFillers"))
    rows.push_back({filler.row, 0});
  const Json::Value& claimed = claims(world, zone, byLevel);
  for (std::int64_t role : world.roles()) {
    const PlayerState* player = world.player(role);
    if (!player || player->zone != zone) continue;
    const int arenaRank = TableRows::intOf(player->role, "arenaRank", 0);
    // Roles without an arena rank are dropped, because the ascending sort would put their 0 ahead
    // of rank 1. The level list keeps them.
    if (!byLevel && arenaRank < 1) continue;
    Json::Value row(Json::objectValue);
    row["role_id"] = Json::Int64(role);
    row["role_name"] = TableRows::textOf(player->role, "roleName");
    row["level"] = TableRows::intOf(player->role, "level", 0);
    row["arena_rank"] = arenaRank;
    row["server_id"] = player->zone;
    row["win"] = 0;
    row["repeat_count"] = 0;
    row["status"] = 0;
    // Status 1 means the role has claimed this competition's reward; level and arena claims are
    // kept apart.
    for (const Json::Value& id : claimed)
      if (id.isInt64() && id.asInt64() == role) row["status"] = 1;
    row["modify_time"] = Json::Int64(world.nowMs() / 1000);
    rows.push_back({row, role});
  }
  // The directions differ: a higher level is better, but a lower arena rank is.
  std::stable_sort(rows.begin(), rows.end(), [byLevel](const CompetitionRow& a, const CompetitionRow& b) {
    if (byLevel) return TableRows::intOf(a.row, "level", 0) > TableRows::intOf(b.row, "level", 0);
    return TableRows::intOf(a.row, "arena_rank", 0) < TableRows::intOf(b.row, "arena_rank", 0);
  });
  // The cut applies to the returned rows themselves, so any caller of this method sees only roles
  // within the top kMaxRows, fillers included in the count.
  if (rows.size() > std::size_t(kMaxRows)) rows.resize(std::size_t(kMaxRows));
  return rows;
}

ServletReply RankRules::levelRanks(ServletCall& call) { return rankInfo(call, true); }

ServletReply RankRules::arenaRanks(ServletCall& call) { return rankInfo(call, false); }

}  // namespace devserver::rules
