#include "devserver/src/rules/ExploreRules.h"

#include "devserver/World.h"
#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/fight/FightTables.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>
#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kLocked = 6;
constexpr int kDailyLimit = 7;
constexpr int kNoEnergy = 8;
constexpr int kServerError = 500;
constexpr int kPassed = 1;
constexpr int kMaxInstance = 9999;
constexpr int kFullStars = 3;
constexpr int kAmbush = 3;
constexpr int kWorldGrassAmbush = 15;

const Json::Value* pveRecord(PlayerState& player, int map) {
  auto& pve = player.keyed["pve"];
  auto it = pve.find(map);
  return it == pve.end() ? nullptr : &it->second;
}

bool passed(PlayerState& player, int map) {
  const Json::Value* r = pveRecord(player, map);
  return r && TableRows::intOf(*r, "status", 0) == kPassed;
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

class Step {
 public:
  Step(ServletCall& call, int map, int instance)
      : _call(call), _delta(call.delta()), _rewards(call.world(), call.delta()), _map(map), _instance(instance) {}

  // Nothing on success; otherwise the refusal.
  std::optional<ServletReply> battle(const Json::Value& object, int reason) {
    fight::FightTables tables = fight::FightTables::fromWorld(_call.world());
    fight::FightRequest request;
    request.nearRole = &_delta.state();
    request.farFormation =
        object["formation"].isInt() ? object["formation"].asInt() : tables.formationOf(_map, _instance);
    if (request.farFormation == 0 && !tables.formationIds().empty()) request.farFormation = tables.formationIds()[0];
    bool win = !object["win"].isBool() || object["win"].asBool();
    request.outcome = win ? fight::FightOutcome::Win : fight::FightOutcome::Loss;
    request.reason = reason;
    request.seed = static_cast<std::uint64_t>(_map) * 1000 + _instance + _delta.state().roleInt("pveWin");
    if (reason == kAmbush || reason == kWorldGrassAmbush) {
      _members["targetRole"] = opponentOf(object);
      request.opponentName = _members["targetRole"]["roleName"].asString();
      request.opponentLevel = TableRows::intOf(_members["targetRole"], "level", 0);
    }
    if (object["fightMsg"].isObject()) {
      // A canned script: the opening map's client plays its own packaged battle whatever comes here.
      _members["fightMsg"] = object["fightMsg"];
    } else {
      std::string error;
      auto script = fight::FightBuilder(tables).build(request, &error);
      if (!script) return ServletReply::error(kServerError, "no battle: " + error);
      _members["fightMsg"] = *script;
    }
    _delta.addRole(win ? "pveWin" : "pveFail", 1);
    if (win) {
      QuestProgress::raise(_call.world(), _delta.state(), QuestProgress::kCampaignWin);
      _rewards.grant(object["drop"]);
    }
    return std::nullopt;
  }

  void grant(const Json::Value& reward) { _rewards.grant(reward); }

  void box(const char* counter) {
    _delta.addRole(counter, 1);
    _boxDrop[counter] = 1;
  }

  // The map is passed: its record, the stars, and the boxes picked up on the way opened.
  void end(const Json::Value& file, const Json::Value& object) {
    _rewards.grant(object["drop"]);
    PlayerState& player = _delta.state();
    Json::Value r = pveRecord(player, _map) ? *pveRecord(player, _map) : Json::Value(Json::objectValue);
    int stars = std::clamp(TableRows::intOf(object, "stars", kFullStars), 0, kFullStars);
    r["pveId"] = _map;
    r["status"] = kPassed;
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
    for (const auto& name : _boxDrop.getMemberNames()) drop[name] = _boxDrop[name];
    if (!drop.isNull()) _members["drop"] = drop;
    return _members;
  }

 private:
  void openBoxes(const Json::Value& reward, const char* counter, const char* member) {
    std::int64_t count = _delta.state().roleInt(counter);
    if (count <= 0) return;
    Rewards box(_call.world(), _delta);
    for (std::int64_t i = 0; i < count && i < kMaxInstance; ++i) box.grant(reward);
    _delta.role(counter, 0);
    if (!box.drop().isNull()) _members[member] = box.drop();
  }

  ServletCall& _call;
  Delta& _delta;
  Rewards _rewards;
  int _map, _instance;
  Json::Value _members{Json::objectValue};
  Json::Value _boxDrop{Json::objectValue};
};

}  // namespace

ServletReply ExploreRules::step(ServletCall& call) {
  const Json::Value& mapId = call.data()["mapId"];
  const Json::Value& orderId = call.data()["orderId"];
  if (!mapId.isInt() || !orderId.isInt() || orderId.asInt() < 1 || orderId.asInt() > kMaxInstance)
    return ServletReply::error(kBadRequest, "no map or instance");
  int map = mapId.asInt();
  int instance = orderId.asInt();
  World& world = call.world();
  const Json::Value& row = world.table("pve.json")[std::to_string(map)];
  if (!row.isObject()) return ServletReply::error(kBadRequest, "no such map");
  Delta& delta = call.delta();
  PlayerState& player = delta.state();
  int pre = TableRows::intOf(row, "pre_level", 0);
  if (pre != 0 && !passed(player, pre)) return ServletReply::error(kLocked, "前置关卡未通过");
  int daily = TableRows::intOf(row, "dailyRule", 0);
  const Json::Value* record = pveRecord(player, map);
  if (daily > 0 && record && TableRows::intOf(*record, "count", 0) >= daily)
    return ServletReply::error(kDailyLimit, "今日次数已用完");
  const Json::Value& file = world.campaignMap(map);
  int consume = TableRows::intOf(file, "consume", TableRows::intOf(row, "consume", 0));
  if (player.roleInt("energy") < consume) return ServletReply::error(kNoEnergy, "体力不足");

  delta.addRole("energy", -consume);
  delta.role("orderId", instance);
  const Json::Value& object = file["objects"][std::to_string(instance)];
  std::string kind = TableRows::textOf(object, "kind");
  Step step(call, map, instance);
  if (kind == "Monster") {
    if (auto refused = step.battle(object, TableRows::intOf(object, "reason", 1))) return *refused;
  } else if (kind == "RandomEvent") {
    if (auto refused = step.battle(object, TableRows::intOf(object, "reason", kAmbush))) return *refused;
  } else if (kind == "TreasureBox1") {
    step.box("smallBoxNum");
  } else if (kind == "TreasureBox2") {
    step.box("bigBoxNum");
  } else if (kind == "End") {
    step.end(file, object);
    delta.role("orderId", 0);
  } else if (kind == "Item" || kind == "Gold") {
    step.grant(object["drop"]);
  }
  return ServletReply::ok(step.reply());
}

ServletReply ExploreRules::quit(ServletCall& call) {
  Delta& delta = call.delta();
  delta.role("orderId", 0);
  delta.role("smallBoxNum", 0);
  delta.role("bigBoxNum", 0);
  return ServletReply::ok();
}

}  // namespace devserver::rules
