/*
 * Answers a player's entry into the zone with an error block of code 0, the finished tutorials
 * and, if one is pending, the continuous-login reward. The reward goes through the call's delta,
 * the quest event is raised next, and full() is called on the delta last, before the reply is
 * returned.
 */
#include "devserver/src/zone/EnterGameHandlers.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"

namespace devserver::zone {

namespace {

// The continuous-login reward of a login count: the landingaddup row whose "addup" is that count.
const Json::Value* loginReward(const World& world, std::int64_t count) {
  const Json::Value& rows = world.table("landingaddup.json");
  if (!rows.isArray()) return nullptr;
  // The first matching row wins; a count without a row gives null, and so no reward.
  for (const auto& row : rows) {
    if (row.isObject() && rules::TableRows::intOf(row, "addup", 0) == count) return &row;
  }
  return nullptr;
}

}  // namespace

SocketReply EnterGameHandlers::enterGame(ZoneSocketCall& call) {
  PlayerState& player = call.player;
  Json::Value data(Json::objectValue);
  data["errorCode"]["code"] = 0;
  data["errorCode"]["desc"] = "";
  data["tutorial"] = Json::Value(Json::arrayValue);
  for (const auto& name : player.tutorials) data["tutorial"].append(name);
  if (player.loginDropPending) {
    rules::Rewards rewards(call.world, call.delta);
    // "lastLogin" is used as a login count here: 3 picks the row whose "addup" is 3.
    if (const Json::Value* row = loginReward(call.world, player.roleInt("lastLogin"))) {
      rewards.grant(rules::TableRows::intOf(*row, "rewardtype", 0), rules::TableRows::intOf(*row, "rewardID", 0),
                    rules::TableRows::intOf(*row, "number", 0));
    }
    // Sent even when no row matched, and the pending flag is cleared then too, so the next entry
    // does not try again.
    data["drop"] = rewards.drop();
    player.loginDropPending = false;
    call.world.markDirty(player.roleId());
  }
  rules::QuestProgress::raise(call.world, player, rules::QuestProgress::kEnterGame);
  call.delta.full();
  return SocketReply::ok(data);
}

}  // namespace devserver::zone
