/*
 * Lists the daily quests and pays their two kinds of reward, one per quest and one per score step.
 * A claim is checked, then recorded, then paid through granted, which answers with a fresh listing
 * so the client sees the new state at once. The score is recomputed from the quest counts whenever
 * it is needed; the role stores only how far its score rewards have been taken.
 */
#include "devserver/src/rules/QuestRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/ZoneCharts.h"

#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNothingToClaim = 9;
constexpr int kClaimed = 1;

Json::Value listing(World& world, const PlayerState& player) {
  Json::Value members(Json::objectValue);
  members["taskScore"] = QuestProgress::score(world, player);
  members["task"] = Json::Value(Json::arrayValue);
  for (const Json::Value& row : world.table("task.json")) {
    int id = row.isObject() ? TableRows::intOf(row, "iD", 0) : 0;
    if (id == 0) continue;
    auto count = player.questCounts.find(id);
    Json::Value quest(Json::objectValue);
    quest["taskId"] = id;
    quest["status"] = player.questsClaimed.count(id) ? kClaimed : 0;
    quest["count"] = count == player.questCounts.end() ? 0 : count->second;
    members["task"].append(quest);
  }
  return members;
}

// A reward of `rules/quests.json`: the entry of the id in one of its sections; null when there is none.
const Json::Value& rewardOf(World& world, const char* section, int id) {
  // Static because the function returns a reference, which must stay valid after it returns.
  static const Json::Value kNone;
  const Json::Value& rules = world.rule("quests");
  if (!rules.isObject() || !rules[section].isObject()) return kNone;
  return rules[section][std::to_string(id)];
}

ServletReply granted(ServletCall& call, const Json::Value& reward) {
  Rewards rewards(call.world(), call.delta());
  rewards.grant(reward);
  // Built after the grant and from the delta's state, so a quest claimed just now already shows as
  // claimed.
  Json::Value members = listing(call.world(), call.delta().state());
  members["drop"] = rewards.drop();
  return ServletReply::ok(members);
}

}  // namespace

ServletReply QuestRules::list(ServletCall& call) { return ServletReply::ok(listing(call.world(), *call.player())); }

ServletReply QuestRules::claimQuest(ServletCall& call) {
  const Json::Value& id = call.data()["id"];
  if (!id.isInt()) return ServletReply::error(kBadRequest, "no quest id");
  World& world = call.world();
  const Json::Value* row = TableRows::find(world.table("task.json"), id.asInt());
  if (!row) return ServletReply::error(kBadRequest, "no such quest");
  PlayerState& player = call.delta().state();
  if (player.questsClaimed.count(id.asInt())) return ServletReply::error(kNothingToClaim, "奖励已领取");
  if (!QuestProgress::finished(*row, player)) return ServletReply::error(kNothingToClaim, "任务未完成");
  // The claim goes straight into the player, not through the Delta, so the role is marked dirty by
  // hand.
  player.questsClaimed.insert(id.asInt());
  world.markDirty(player.roleId());
  return granted(call, rewardOf(world, "quests", id.asInt()));
}

ServletReply QuestRules::claimScore(ServletCall& call) {
  World& world = call.world();
  PlayerState& player = call.delta().state();
  // This is the mark of the last reward taken, not the day's score, although the reply uses the
  // same key for the score.
  const std::int64_t mark = player.roleInt("taskScore");
  int limit = ZoneCharts::worldParInt(world, call.zone(), "maxdailyscore");
  const Json::Value* next = nullptr;
  for (const Json::Value& row : world.table("task_reward.json")) {
    if (!row.isObject()) continue;
    int condition = TableRows::intOf(row, "condition", 0);
    // Finds the smallest condition above the mark by lowering the limit as it goes. With mark 20,
    // limit 100 and rows 20, 60, 40, the row 60 is taken first and then replaced by 40. The limit
    // starts at the daily maximum, so higher rows are never offered.
    if (condition > mark && condition <= limit) {
      limit = condition;
      next = &row;
    }
  }
  if (!next) return ServletReply::error(kNothingToClaim, "积分奖励已全部领取");
  const int condition = TableRows::intOf(*next, "condition", 0);
  if (QuestProgress::score(world, player) < condition) return ServletReply::error(kNothingToClaim, "积分不足");
  // Moving the mark to this condition is what stops the same step from being claimed twice; the
  // next call looks above it.
  call.delta().role("taskScore", condition);
  return granted(call, rewardOf(world, "scores", TableRows::intOf(*next, "iD", 0)));
}

}  // namespace devserver::rules
