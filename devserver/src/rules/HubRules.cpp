#include "devserver/src/rules/HubRules.h"

#include "devserver/World.h"
#include "devserver/src/net/JsonText.h"
#include "devserver/src/rules/EnergyWindows.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/Utf8.h"
#include "devserver/src/world/Sessions.h"

#include <algorithm>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNothingToClaim = 9;
constexpr int kDailyRewardId = 1;
constexpr int kDailyFlag = 0;
constexpr int kContinuousFlag = 3;
constexpr std::size_t kMaxTutorialName = 128;
constexpr std::size_t kMaxTutorials = 1000;

Json::Value dropMember(const Rewards& rewards) {
  Json::Value m(Json::objectValue);
  m["drop"] = rewards.drop();
  return m;
}

int flagOf(const PlayerState& state, int index) {
  const Json::Value& flags = state.role["dailyReward"];
  return flags.isArray() && flags[index].isInt() ? flags[index].asInt() : 1;
}

}  // namespace

ServletReply HubRules::notices(ServletCall& call) {
  PlayerState& player = *call.player();
  world::ZoneSession& session = *call.session();
  Json::Value members(Json::objectValue);
  members["roleNotices"] = Json::Value(Json::arrayValue);
  for (const auto& [id, notice] : player.keyed["roleNotices"]) {
    if (call.emptyBody() || !session.deliveredNotices.count(id)) members["roleNotices"].append(notice);
    session.deliveredNotices.insert(id);
  }
  const Json::Value& banners = player.whole["gameNotices"];
  std::string text = net::JsonText::write(banners);
  if (text != session.sentGameNotices) {
    members["gameNotices"] = banners.isArray() ? banners : Json::Value(Json::arrayValue);
    session.sentGameNotices = text;
  }
  return ServletReply::ok(members);
}

ServletReply HubRules::enterExplore(ServletCall& call) {
  Delta& delta = call.delta();
  std::vector<Json::Value> records;
  for (const auto& [id, record] : delta.state().keyed["pve"]) records.push_back(record);
  for (auto& record : records) delta.upsert("pve", record);
  delta.role("mapId", delta.state().role["mapId"]);
  return ServletReply::ok();
}

ServletReply HubRules::dailyReward(ServletCall& call) {
  const Json::Value& id = call.data()["id"];
  if (!id.isInt()) return ServletReply::error(kBadRequest, "no reward id");
  Delta& delta = call.delta();
  PlayerState& player = delta.state();
  World& world = call.world();
  Rewards rewards(world, delta);
  if (id.asInt() == kDailyRewardId) {
    if (flagOf(player, kDailyFlag) != 0) return ServletReply::error(kNothingToClaim, "claimed today");
    rewards.grant(world.rule("rewards")["daily"]);
    delta.roleFlag("dailyReward", kDailyFlag, 1);
    delta.roleFlag("dailyReward", kContinuousFlag, 1);
    QuestProgress::raise(world, player, QuestProgress::kDailyReward);
    return ServletReply::ok(dropMember(rewards));
  }
  auto window = EnergyWindows::forRewardId(id.asInt());
  if (!window) return ServletReply::error(kBadRequest, "unknown reward id");
  EnergyWindows windows(world.table("role_base.json"));
  if (flagOf(player, window->flag) != 0) return ServletReply::error(kNothingToClaim, "claimed today");
  if (!windows.open(window->number, world.secondOfDay())) return ServletReply::error(kNothingToClaim, "window closed");
  delta.addRole("energy", windows.energy(window->number));
  delta.roleFlag("dailyReward", window->flag, 1);
  return ServletReply::ok();
}

ServletReply HubRules::tutorialDone(ServletCall& call) {
  const Json::Value& name = call.data()["name"];
  if (!name.isString() || name.asString().empty() || name.asString().size() > kMaxTutorialName ||
      !Utf8::valid(name.asString())) {
    return ServletReply::error(kBadRequest, "bad tutorial name");
  }
  PlayerState& player = *call.player();
  auto& done = player.tutorials;
  if (std::find(done.begin(), done.end(), name.asString()) == done.end() && done.size() < kMaxTutorials) {
    done.push_back(name.asString());
    call.world().markDirty(player.roleId());
  }
  return ServletReply::ok();
}

ServletReply HubRules::arenaReward(ServletCall& call) {
  Delta& delta = call.delta();
  std::int64_t rank = delta.state().roleInt("arenaRewardRank");
  if (rank <= 0) return ServletReply::error(kNothingToClaim, "no arena reward");
  World& world = call.world();
  Rewards rewards(world, delta);
  for (const auto& tier : world.rule("rewards")["arena"]) {
    if (tier.isObject() && tier["maxRank"].isInt() && rank <= tier["maxRank"].asInt()) {
      rewards.grant(tier);
      break;
    }
  }
  delta.role("arenaRewardRank", 0);
  delta.role("arenaRewardTime", Json::Int64(world.nextDayMs() / 1000));
  return ServletReply::ok(dropMember(rewards));
}

ServletReply HubRules::vipTasks(ServletCall& call) {
  Json::Value members(Json::objectValue);
  members["vipTask"] = Json::Value(Json::arrayValue);
  for (const auto& [id, task] : call.player()->vipTasks) members["vipTask"].append(task);
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
