/*
 * Answers a role's requests for notices, mail, daily and arena rewards, tutorial reports, VIP
 * tasks and entry to the explore maps. The claims share one pattern: check that something is open,
 * grant it, then write the mark that makes the next claim fail. For a mail that mark is its type,
 * for daily rewards a flag, for the arena a rank of 0. What the client has already been sent is
 * remembered in the session, not in the role.
 */
#include "devserver/src/rules/HubRules.h"

#include "devserver/World.h"
#include "devserver/src/net/JsonText.h"
#include "devserver/src/rules/EnergyWindows.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/Utf8.h"
#include "devserver/src/world/Sessions.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

constexpr int kMailType = 100;
constexpr int kTakenMailType = 101;
constexpr std::int64_t kMaxCount = 1000000000;

// A whole count of 0 up to kMaxCount; an empty text is 0.
bool countOf(const std::string& text, std::int64_t& out) {
  // Ten digits at most keep std::stoll well within range. "1000000000" passes, "1000000001" fails
  // the last test, and a sign, space or decimal point is refused. out may be changed even when the
  // result is false.
  out = 0;
  if (text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  if (!text.empty()) out = std::stoll(text);
  return out <= kMaxCount;
}

std::string textOf(const Json::Value& mail, const char* key) {
  return mail[key].isString() ? mail[key].asString() : std::string();
}

// The gems, gold and (item, count) pairs of a mail; false when any of them cannot be read.
bool mailRewards(const Json::Value& mail, std::int64_t& gems, std::int64_t& gold,
                 std::vector<std::pair<int, int>>& items) {
  // A missing or non-text member reads as empty and so counts as 0, not as an error.
  if (!countOf(textOf(mail, "parm3"), gems) || !countOf(textOf(mail, "parm4"), gold)) return false;
  const std::string list = textOf(mail, "parm5");
  std::size_t at = 0;
  // For "101,5|102,1" the first bar is at 5, giving the pair (101, 5), and reading goes on at 6.
  // One bar at the very end is accepted, but an empty entry between two bars has no comma and
  // makes the whole mail unreadable.
  while (at < list.size()) {
    std::size_t end = list.find('|', at);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(at, end - at);
    const std::size_t comma = entry.find(',');
    std::int64_t item = 0, num = 0;
    if (comma == std::string::npos || !countOf(entry.substr(0, comma), item) ||
        !countOf(entry.substr(comma + 1), num) || item <= 0 || num <= 0)
      return false;
    // The casts lose nothing, since countOf allows no more than 1000000000, which fits an int.
    items.emplace_back(static_cast<int>(item), static_cast<int>(num));
    at = end + 1;
  }
  return true;
}

int flagOf(const PlayerState& state, int index) {
  const Json::Value& flags = state.role["dailyReward"];
  // A missing or malformed flag reads as 1, claimed, so incomplete state never opens a reward.
  return flags.isArray() && flags[index].isInt() ? flags[index].asInt() : 1;
}

}  // namespace

ServletReply HubRules::notices(ServletCall& call) {
  // Needs a call that has both a player and a session, as both are dereferenced at once.
  PlayerState& player = *call.player();
  world::ZoneSession& session = *call.session();
  Json::Value members(Json::objectValue);
  members["roleNotices"] = Json::Value(Json::arrayValue);
  for (const auto& [id, notice] : player.keyed["roleNotices"]) {
    // An empty body asks for the full list; any other body gets only the ids this session has not
    // been sent. Both kinds mark the ids as delivered.
    if (call.emptyBody() || !session.deliveredNotices.count(id)) members["roleNotices"].append(notice);
    session.deliveredNotices.insert(id);
  }
  const Json::Value& banners = player.whole["gameNotices"];
  std::string text = net::JsonText::write(banners);
  // Banners have no ids to track, so their written text is compared and they are sent again only
  // when it differs.
  if (text != session.sentGameNotices) {
    members["gameNotices"] = banners.isArray() ? banners : Json::Value(Json::arrayValue);
    session.sentGameNotices = text;
  }
  return ServletReply::ok(members);
}

ServletReply HubRules::claimMail(ServletCall& call) {
  const Json::Value& id = call.data()["noticeId"];
  if (!id.isInt64()) return ServletReply::error(kBadRequest, "no mail id");
  PlayerState& player = *call.player();
  const auto& notices = player.keyed["roleNotices"];
  auto it = notices.find(id.asInt64());
  if (it == notices.end()) return ServletReply::error(kBadRequest, "no such mail");
  // Works on a copy, so the stored mail stays untouched until the claim has passed every check.
  Json::Value mail = it->second;
  if (TableRows::intOf(mail, "type", 0) != kMailType) return ServletReply::error(kNothingToClaim, "nothing to take");
  std::int64_t gems = 0, gold = 0;
  std::vector<std::pair<int, int>> items;
  // All rewards are read before any is granted, so one bad entry in the list means that nothing is
  // paid out.
  if (!mailRewards(mail, gems, gold, items))
    return ServletReply::error(kBadRequest, "the mail's rewards are unreadable");
  if (gems == 0 && gold == 0 && items.empty()) return ServletReply::error(kNothingToClaim, "nothing to take");
  World& world = call.world();
  Delta& delta = call.delta();
  Rewards rewards(world, delta);
  if (gold > 0) rewards.gold(gold);
  for (const auto& [item, num] : items) rewards.item(item, num);
  if (gems > 0) rewards.coin(gems);
  // The new type makes a second claim fail the type check above, and the emptied members leave no
  // rewards to read.
  mail["type"] = kTakenMailType;
  mail["status"] = 0;
  for (const char* key : {"parm3", "parm4", "parm5"}) mail[key] = "";
  delta.notice(mail);
  QuestProgress::raise(world, player, QuestProgress::kMail);
  return ServletReply::ok(dropMember(rewards));
}

ServletReply HubRules::enterExplore(ServletCall& call) {
  Delta& delta = call.delta();
  // The records go back unchanged, simply to place them all in the delta. They are copied first
  // because upsert must not write to the map during the walk.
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
    // Flag 0 alone decides whether the daily reward is open; flag 3 is set along with it below.
    if (flagOf(player, kDailyFlag) != 0) return ServletReply::error(kNothingToClaim, "claimed today");
    rewards.grant(world.rule("rewards")["daily"]);
    delta.roleFlag("dailyReward", kDailyFlag, 1);
    delta.roleFlag("dailyReward", kContinuousFlag, 1);
    QuestProgress::raise(world, player, QuestProgress::kDailyReward);
    return ServletReply::ok(dropMember(rewards));
  }
  // Every id other than 1 is taken as an energy window, which brings its own number and flag.
  auto window = EnergyWindows::forRewardId(id.asInt());
  if (!window) return ServletReply::error(kBadRequest, "unknown reward id");
  EnergyWindows windows(world.table("role_base.json"));
  // Tested before the opening hours, so a role that has claimed hears that and not that the window
  // is closed.
  if (flagOf(player, window->flag) != 0) return ServletReply::error(kNothingToClaim, "claimed today");
  if (!windows.open(window->number, world.secondOfDay())) return ServletReply::error(kNothingToClaim, "window closed");
  delta.addRole("energy", windows.energy(window->number));
  delta.roleFlag("dailyReward", window->flag, 1);
  return ServletReply::ok();
}

ServletReply HubRules::tutorialDone(ServletCall& call) {
  const Json::Value& name = call.data()["name"];
  // The limit counts bytes, not characters: a name of three-byte characters can have 42 of them.
  if (!name.isString() || name.asString().empty() || name.asString().size() > kMaxTutorialName ||
      !Utf8::valid(name.asString())) {
    return ServletReply::error(kBadRequest, "bad tutorial name");
  }
  PlayerState& player = *call.player();
  auto& done = player.tutorials;
  // A repeated name, or a new one once 1000 are held, is not stored but still answered with
  // success.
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
  // The first tier that fits wins, so the rules must list tiers by rising "maxRank": with 1, 10
  // and 100, rank 7 takes the tier of 10. A rank beyond the last tier gets an empty drop.
  for (const auto& tier : world.rule("rewards")["arena"]) {
    if (tier.isObject() && tier["maxRank"].isInt() && rank <= tier["maxRank"].asInt()) {
      rewards.grant(tier);
      break;
    }
  }
  // Setting the rank to 0 is what stops a second claim.
  delta.role("arenaRewardRank", 0);
  delta.role("arenaRewardTime", Json::Int64(world.nextDayMs() / 1000));
  return ServletReply::ok(dropMember(rewards));
}

ServletReply HubRules::vipTasks(ServletCall& call) {
  Json::Value members(Json::objectValue);
  // Created up front so that a role without tasks gets an empty array and not a missing member.
  members["vipTask"] = Json::Value(Json::arrayValue);
  for (const auto& [id, task] : call.player()->vipTasks) members["vipTask"].append(task);
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
