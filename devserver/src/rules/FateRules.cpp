/*
 * Keeps one small set of (id, num) pairs per role and day and lets the role win some of them. Both
 * requests first read the limit row kDrawLimit through drawnToday, then call todays, which returns
 * the stored set or draws and stores a new one. Either request may therefore come first: a draw
 * picks from the same set that the candidates answer shows. The draw ends by writing the limit
 * row, which closes both requests.
 */
#include "devserver/src/rules/FateRules.h"

#include "devserver/World.h"
#include "devserver/src/fight/FightRandom.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace devserver::rules {

namespace {

constexpr int kDone = 9;
constexpr int kBadRules = 1;
constexpr const char* kStateFile = "fate.json";

// A role without any limit rows, or without this one, reads as 0, that is, not drawn yet.
int drawnToday(const PlayerState& state) {
  auto limits = state.keyed.find("limit");
  if (limits == state.keyed.end()) return 0;
  auto it = limits->second.find(FateRules::kDrawLimit);
  return it == limits->second.end() ? 0 : TableRows::intOf(it->second, "count", 0);
}

std::string text(int id, int num) { return std::to_string(id) + ";" + std::to_string(num); }

// Today's candidates of the role, drawn on first asking; empty when the pool is too small.
std::vector<std::pair<int, int>> todays(ServletCall& call) {
  World& world = call.world();
  const PlayerState& state = call.delta().state();
  // Indexing creates a null entry for a role seen for the first time. The reference points into
  // the shared state, so the writes to kept further down land there directly.
  Json::Value& kept = world.sharedState(kStateFile)[std::to_string(state.roleId())];
  std::vector<std::pair<int, int>> out;
  // Only a list stored under today's number is reused; an older one is overwritten below, so a
  // role holds at most one list.
  if (kept["day"].isIntegral() && kept["day"].asInt64() == world.today()) {
    for (const Json::Value& c : kept["list"]) out.emplace_back(c["id"].asInt(), c["num"].asInt());
    return out;
  }
  const Json::Value& fate = world.rule("gacha")["fate"];
  std::vector<std::pair<int, int>> pool;
  for (const Json::Value& c : fate["candidates"])
    if (c.isObject() && c["id"].isInt() && c["num"].isInt()) pool.emplace_back(c["id"].asInt(), c["num"].asInt());
  // The rules can raise the number shown but not lower it under kLeastShown: 3 becomes 5, 8 stays
  // 8.
  int shown = std::max(FateRules::kLeastShown, TableRows::intOf(fate, "shown", FateRules::kLeastShown));
  // Returning before anything is stored leaves the day open, so a later call tries again with the
  // rules as they are then.
  if (int(pool.size()) < shown) return out;
  // A partial shuffle: place i takes a pair from places i to the end, so no pool entry is taken
  // twice. With 7 pairs the first bound is 7, the second 6. The size check above keeps the bound
  // positive.
  for (int i = 0; i < shown; ++i) {
    int pick = i + world.draws().below(int(pool.size()) - i);
    std::swap(pool[i], pool[pick]);
    out.push_back(pool[i]);
  }
  kept = Json::Value(Json::objectValue);
  kept["day"] = Json::Int64(world.today());
  for (const auto& [id, num] : out) {
    Json::Value c(Json::objectValue);
    c["id"] = id;
    c["num"] = num;
    kept["list"].append(c);
  }
  world.markSharedDirty(kStateFile);
  return out;
}

}  // namespace

ServletReply FateRules::candidates(ServletCall& call) {
  if (drawnToday(call.delta().state()) != 0) return ServletReply::error(kDone, "today's fate is drawn");
  std::vector<std::pair<int, int>> list = todays(call);
  if (list.empty()) return ServletReply::error(kBadRules, "no fate candidates");
  Json::Value members(Json::objectValue);
  members["loginDayReward"] = Json::Value(Json::arrayValue);
  for (const auto& [id, num] : list) members["loginDayReward"].append(text(id, num));
  return ServletReply::ok(members);
}

ServletReply FateRules::draw(ServletCall& call) {
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  if (drawnToday(state) != 0) return ServletReply::error(kDone, "today's fate is drawn");
  std::vector<std::pair<int, int>> list = todays(call);
  if (list.empty()) return ServletReply::error(kBadRules, "no fate candidates");
  // A loginDay of 2 gives 2 picks and one of 7 gives 3; zero or less skips the loop.
  int picks = std::min<std::int64_t>(state.roleInt("loginDay"), kMostPicks);
  picks = std::min(picks, int(list.size()));
  Rewards rewards(call.world(), delta);
  Json::Value dropList(Json::arrayValue);
  for (int i = 0; i < picks; ++i) {
    // The same partial shuffle, on a local copy, so the stored list keeps its order while each
    // place in it can win once.
    int pick = i + call.world().draws().below(int(list.size()) - i);
    std::swap(list[i], list[pick]);
    rewards.any(list[i].first, list[i].second);
    dropList.append(text(list[i].first, list[i].second));
  }
  // drawnToday reads this count, so without the row the draw could be repeated.
  Json::Value limit(Json::objectValue);
  limit["limitType"] = kDrawLimit;
  limit["count"] = 1;
  delta.upsert("limit", limit);
  call.world().markDirty(state.roleId());
  Json::Value members(Json::objectValue);
  members["drop"] = rewards.drop();
  members["drop"]["dropList"] = dropList;
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
