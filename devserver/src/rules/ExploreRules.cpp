/*
 * Carries a player step by step over a map and settles what stands on the instance he reaches.
 * ExploreRules::step rebuilds the walk from the player's state, runs the checks, has a Step
 * prepare any battle, and only then takes the energy and applies the result. Step gathers the
 * grants and reply members on the way, and the walk is stored back at the end. The box counters
 * live on the role from the pickup until the map is passed or left.
 */
#include "devserver/src/rules/ExploreRules.h"

#include "devserver/World.h"
#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/fight/FightTables.h"
#include "devserver/src/rules/ExploreWalk.h"
#include "devserver/src/rules/FunctionLocks.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/RoleFights.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/world/TileMap.h"

#include <algorithm>
#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNotOnMap = 4;
constexpr int kLocked = FunctionLocks::kLocked;
constexpr int kDailyLimit = 7;
constexpr int kNoEnergy = 8;
constexpr int kNoLineup = RoleFights::kNoLineup;
constexpr int kElsewhere = 232;
constexpr int kPassed = 1;
// Bounds the instance number a request may name, and also how many boxes openBoxes opens at one
// time.
constexpr int kMaxInstance = 9999;
constexpr int kFullStars = 3;
constexpr int kAmbush = 3;
constexpr int kWorldGrassAmbush = 15;

// Null until the map has been passed once. Otherwise the pointer leads into the player's state.
const Json::Value* pveRecord(PlayerState& player, int map) {
  auto& pve = player.keyed["pve"];
  auto it = pve.find(map);
  return it == pve.end() ? nullptr : &it->second;
}

// The ambusher's record: the object's own, or a stand-in with the far side's first row.
Json::Value opponentOf(const Json::Value& object) {
  if (object["targetRole"].isObject()) return object["targetRole"];
  Json::Value r(Json::objectValue);
  r["roleId"] = 20001;
  r["roleName"] = "Raider";
  r["serverId"] = 1;
  r["level"] = 5;
  r["cards"] = Json::Value(Json::objectValue);
  return r;
}

// Holds one step's working data: the rewards granted so far, the battle's outcome and the reply
// members. A battle must go through prepareBattle before settleBattle, which reads the outcome
// stored there.
class Step {
 public:
  Step(ServletCall& call, int map, int instance)
      : _call(call), _delta(call.delta()), _rewards(call.world(), call.delta()), _map(map), _instance(instance) {}

  // Makes the battle's script, changing nothing; the refusal when it cannot be made.
  std::optional<ServletReply> prepareBattle(const Json::Value& object, int reason) {
    fight::FightTables tables = fight::FightTables::fromWorld(_call.world());
    fight::FightRequest request;
    request.nearRole = &_delta.state();
    request.farFormation =
        object["formation"].isInt() ? object["formation"].asInt() : tables.formationOf(_map, _instance);
    // An object without its own formation takes the one the tables give for the instance, and
    // failing that the first formation known.
    if (request.farFormation == 0 && !tables.formationIds().empty()) request.farFormation = tables.formationIds()[0];
    // The outcome is fixed by the map's object before the script is made, and an object without a
    // boolean "win" is won.
    _won = !object["win"].isBool() || object["win"].asBool();
    request.outcome = _won ? fight::FightOutcome::Win : fight::FightOutcome::Loss;
    request.reason = reason;
    // Map 12, instance 7 and 5 wins give seed 12012. A loss does not change "pveWin", so trying
    // the same battle again keeps the seed until some battle is won.
    request.seed = static_cast<std::uint64_t>(_map) * 1000 + _instance + _delta.state().roleInt("pveWin");
    if (reason == kAmbush || reason == kWorldGrassAmbush) {
      _members["targetRole"] = opponentOf(object);
      request.opponentName = _members["targetRole"]["roleName"].asString();
      request.opponentLevel = TableRows::intOf(_members["targetRole"], "level", 0);
    }
    if (object["fightMsg"].isObject()) {
      // A canned script: the opening map's client plays its own packaged battle whatever comes here.
      _members["fightMsg"] = object["fightMsg"];
      return std::nullopt;
    }
    // Tested after the canned script has returned, so that battle needs no lineup.
    if (!RoleFights::hasLineup(_delta.state())) return ServletReply::error(kNoLineup, RoleFights::kNoLineupText);
    std::string error;
    auto script = fight::FightBuilder(tables).build(request, &error);
    if (!script) return ServletReply::error(kNoLineup, "无法开始战斗：" + error);
    _members["fightMsg"] = *script;
    return std::nullopt;
  }

  // The prepared battle is fought: its tally and, when won, the object's drop. Whether it was won.
  bool settleBattle(const Json::Value& object) {
    _delta.addRole(_won ? "pveWin" : "pveFail", 1);
    if (_won) {
      QuestProgress::raise(_call.world(), _delta.state(), QuestProgress::kCampaignWin);
      _rewards.grant(object["drop"]);
    }
    return _won;
  }

  void grant(const Json::Value& reward) { _rewards.grant(reward); }

  // A picked-up box is just counted on the role, and its content is granted when end opens it. The
  // note in _boxDrop lets the reply show the pickup.
  void box(const char* counter) {
    _delta.addRole(counter, 1);
    _boxDrop[counter] = 1;
  }

  // The map is passed: its record, the stars, and the boxes picked up on the way opened.
  void end(const Json::Value& file, const Json::Value& object) {
    _rewards.grant(object["drop"]);
    PlayerState& player = _delta.state();
    // Works on a copy of the existing record, so fields not set here survive.
    Json::Value r = pveRecord(player, _map) ? *pveRecord(player, _map) : Json::Value(Json::objectValue);
    int stars = std::clamp(TableRows::intOf(object, "stars", kFullStars), 0, kFullStars);
    r["pveId"] = _map;
    r["status"] = kPassed;
    // The record keeps the best result: after 3 stars, a run with 2 leaves 3 in the record while
    // the reply shows 2. "count" below is what the daily limit in step is measured against.
    r["starPoint"] = std::max(TableRows::intOf(r, "starPoint", 0), stars);
    r["count"] = TableRows::intOf(r, "count", 0) + 1;
    r["finishCount"] = TableRows::intOf(r, "finishCount", 0) + 1;
    _delta.upsert("pve", r);
    QuestProgress::raise(_call.world(), player, QuestProgress::kMapPassed);
    _members["starPoint"] = stars;
    openBoxes(file["boxes"]["small"], "smallBoxNum", "smallBoxDrop");
    openBoxes(file["boxes"]["big"], "bigBoxNum", "bigBoxDrop");
  }

  Json::Value reply() {
    Json::Value drop = _rewards.drop();
    // A null drop turns into an object on the first box counter written to it. With neither grants
    // nor boxes it stays null and the member is left out.
    for (const auto& name : _boxDrop.getMemberNames()) drop[name] = _boxDrop[name];
    if (!drop.isNull()) _members["drop"] = drop;
    return _members;
  }

 private:
  void openBoxes(const Json::Value& reward, const char* counter, const char* member) {
    std::int64_t count = _delta.state().roleInt(counter);
    if (count <= 0) return;
    // Its own Rewards keeps the boxes' content apart from the step's drop, so it can be sent under
    // its own member. Three boxes grant the reward three times, and the counter then goes to 0 so
    // they are not opened again.
    Rewards box(_call.world(), _delta);
    for (std::int64_t i = 0; i < count && i < kMaxInstance; ++i) box.grant(reward);
    _delta.role(counter, 0);
    if (!box.drop().isNull()) _members[member] = box.drop();
  }

  ServletCall& _call;
  Delta& _delta;
  Rewards _rewards;
  int _map, _instance;
  bool _won = true;
  Json::Value _members{Json::objectValue};
  Json::Value _boxDrop{Json::objectValue};
};

// The server has the walk elsewhere: the client puts the player where the server has him.
ServletReply elsewhere(const ExploreWalk& walk) {
  ServletReply reply = ServletReply::error(kElsewhere, "不在这条路上");
  reply.members["role"]["orderId"] = walk.at();
  return reply;
}

}  // namespace

ServletReply ExploreRules::step(ServletCall& call) {
  const int type = call.data()["type"].asInt();  // routed as 2 or 5
  const Json::Value& mapId = call.data()["mapId"];
  const Json::Value& orderId = call.data()["orderId"];
  if (!mapId.isInt() || !orderId.isInt() || orderId.asInt() < 1 || orderId.asInt() > kMaxInstance)
    return ServletReply::error(kBadRequest, "no map or instance");
  int map = mapId.asInt();
  int instance = orderId.asInt();
  World& world = call.world();
  const Json::Value& row = world.table("pve.json")[std::to_string(map)];
  const world::TileMap* tiles = world.tileMap(map);
  if (!row.isObject() || !tiles) return ServletReply::error(kBadRequest, "no such map");
  Delta& delta = call.delta();
  PlayerState& player = delta.state();
  if (auto refused = FunctionLocks::mapRefusal(world, player, map)) return ServletReply::error(kLocked, *refused);
  int daily = TableRows::intOf(row, "dailyRule", 0);
  const Json::Value* record = pveRecord(player, map);
  // A "dailyRule" of 0 means no limit, and a map without a record has not been passed yet.
  if (daily > 0 && record && TableRows::intOf(*record, "count", 0) >= daily)
    return ServletReply::error(kDailyLimit, "今日次数已用完");
  if (!tiles->hasInstance(instance)) return ServletReply::error(kNotOnMap, "地图上没有这个位置");
  ExploreWalk walk(player, map, *tiles);
  if (!walk.allows(type, instance)) return elsewhere(walk);
  const Json::Value& file = world.campaignMap(map);
  // The map file's own cost goes before the one in the table.
  int consume = TableRows::intOf(file, "consume", TableRows::intOf(row, "consume", 0));
  if (player.roleInt("energy") < consume) return ServletReply::error(kNoEnergy, "体力不足");

  const Json::Value& object = file["objects"][std::to_string(instance)];
  const std::string kind = TableRows::textOf(object, "kind");
  // Must be read before moveTo, which marks the instance as used and would make each first visit
  // look already paid.
  const bool pays = !walk.used(instance);
  // A step of type 5 starts no battle: it moves onto the lost battle's instance without its drop.
  const bool battle = type == ExploreWalk::kStep && pays && (kind == "Monster" || kind == "RandomEvent");
  const int reason = TableRows::intOf(object, "reason", kind == "RandomEvent" ? kAmbush : 1);
  Step step(call, map, instance);
  // A refusal here comes before the energy is taken, so the player loses nothing.
  if (battle)
    if (auto refused = step.prepareBattle(object, reason)) return *refused;

  // Every check is behind: the step is paid for and happens.
  delta.addRole("energy", -consume);
  bool ended = false;
  if (battle) {
    // A lost monster or world-grass ambush sends the player back to where he stood; other events are used up.
    bool won = step.settleBattle(object);
    // A lost ambush of reason 3 still moves the player on, while after a lost monster he stays and
    // the walk remembers the instance, which is what permits a type 5 step onto it.
    if (won || (kind == "RandomEvent" && reason != kWorldGrassAmbush)) {
      walk.moveTo(instance);
    } else {
      walk.lose(instance);
    }
  } else {
    walk.moveTo(instance);
    if (pays && kind == "TreasureBox1") step.box("smallBoxNum");
    if (pays && kind == "TreasureBox2") step.box("bigBoxNum");
    if (pays && (kind == "Item" || kind == "Gold")) step.grant(object["drop"]);
    if (kind == "End") {
      step.end(file, object);
      ended = true;
    }
  }
  // Passing the map clears the walk, so the next step there begins again from the start instance
  // with all instances paying.
  player.walk = ended ? Json::Value() : walk.toJson();
  delta.role("orderId", ended ? 0 : walk.at());
  return ServletReply::ok(step.reply());
}

ServletReply ExploreRules::quit(ServletCall& call) {
  Delta& delta = call.delta();
  // Leaving drops the walk and the boxes picked up so far, unopened. Clearing the counters keeps
  // them from being opened at the end of another map.
  delta.state().walk = Json::Value();
  delta.role("orderId", 0);
  delta.role("smallBoxNum", 0);
  delta.role("bigBoxNum", 0);
  return ServletReply::ok();
}

}  // namespace devserver::rules
