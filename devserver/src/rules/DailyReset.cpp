#include "devserver/src/rules/DailyReset.h"

#include <vector>

namespace devserver::rules {

namespace {

constexpr int kDailyRewardFlags = 5;
constexpr const char* kDailyCounters[] = {"energyIncCount", "pkPointIncCount", "arenaCount", "taskScore"};
// The first-purchase bonus's limit (4) and the offers' (201 to 204) count for good, not for the day.
constexpr bool isLastingLimit(std::int64_t type) { return type == 4 || (type >= 201 && type <= 204); }

}  // namespace

void DailyReset::apply(World& world, Delta& delta) {
  PlayerState& state = delta.state();
  std::int64_t today = world.today();
  if (state.resetDay == today) return;
  bool consecutive = state.resetDay == today - 1;

  std::vector<std::int64_t> limits;
  for (const auto& [type, limit] : state.keyed["limit"])
    if (!isLastingLimit(type)) limits.push_back(type);
  for (std::int64_t type : limits) delta.remove("limit", type);
  Json::Value flags(Json::arrayValue);
  for (int i = 0; i < kDailyRewardFlags; ++i) flags.append(0);
  delta.role("dailyReward", flags);
  for (const char* counter : kDailyCounters) delta.role(counter, 0);
  // A map's plays and finishes count today's runs and sweeps.
  std::vector<Json::Value> played;
  for (const auto& [map, record] : state.keyed["pve"])
    if (record["count"].asInt64() != 0 || record["finishCount"].asInt64() != 0) played.push_back(record);
  for (Json::Value& record : played) {
    record["count"] = 0;
    record["finishCount"] = 0;
    delta.upsert("pve", record);
  }
  // A seeded role's first day keeps the quest progress its file brings.
  if (state.resetDay != 0) {
    state.questCounts.clear();
    state.questsClaimed.clear();
  }
  delta.role("lastLogin", consecutive ? state.roleInt("lastLogin") + 1 : 1);
  std::int64_t rank = state.roleInt("arenaRank");
  if (rank > 0) {
    delta.role("arenaRewardRank", Json::Int64(rank));
    delta.role("arenaRewardTime", Json::Int64(world.nowMs() / 1000));
  }
  state.loginDropPending = true;
  state.resetDay = today;
}

}  // namespace devserver::rules
