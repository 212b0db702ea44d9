#include "devserver/src/zone/EnterGameHandlers.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/zone/SocialHandlers.h"

namespace devserver::zone {

namespace {

// The continuous-login reward of a login count: the landingaddup row whose "addup" is that count.
const Json::Value* loginReward(const World& world, std::int64_t count) {
  const Json::Value& rows = world.table("landingaddup.json");
  if (!rows.isArray()) return nullptr;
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
    if (const Json::Value* row = loginReward(call.world, player.roleInt("lastLogin"))) {
      rewards.grant(rules::TableRows::intOf(*row, "rewardtype", 0), rules::TableRows::intOf(*row, "rewardID", 0),
                    rules::TableRows::intOf(*row, "number", 0));
    }
    data["drop"] = rewards.drop();
    player.loginDropPending = false;
    call.world.markDirty(player.roleId());
  }
  rules::QuestProgress::raise(call.world, player, rules::QuestProgress::kEnterGame);
  call.delta.full();
  return SocketReply::ok(data);
}

SocketReply EnterGameHandlers::socialSync(ZoneSocketCall& call) {
  Json::Value data(Json::objectValue);
  data["social_version"] = 0;
  data["fight_num"] = 0;
  data["daily_value"] = 0;
  data["friends"] = SocialHandlers::friendRows(call.world, call.player);
  data["messages"] = Json::Value(Json::arrayValue);
  SocketReply reply = SocketReply::ok(data);
  reply.evenWithoutId = true;  // its listeners wait for it
  return reply;
}

SocketReply EnterGameHandlers::messagesDelivered(ZoneSocketCall&) { return SocketReply::none(); }

}  // namespace devserver::zone
