/*
 * Turns a sweep code into a list of maps, picks those that may be swept, then spends energy and
 * pays a drop for each one picked. Picking works against a local energy balance, so a refused call
 * spends nothing and counts no play. The helper class ties the player's records, the map table and
 * the challenge table together for both passes. Its checks must run before its spending step,
 * which relies on them having found the map's record.
 */
#include "devserver/src/rules/SweepRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"

#include <string>
#include <vector>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNotSweepable = 6;
constexpr int kDailyLimit = 26;
constexpr int kNoEnergy = 13;
constexpr int kPassed = 1;
constexpr int kFullStars = 3;
constexpr int kCaveType = 2;
constexpr int kAreasMaps = 10;

// What one sweep code names: the maps to try in order and the cave route (0 for none).
struct Target {
  std::vector<int> maps;
  int route = 0;
};

bool isAreaCode(int code) { return code >= 191 && code < 1000 && code % 100 == 91; }
// Caves are the maps numbered 99 in their region; a plain map id never ends in 991 or 992.
bool isCaveCode(int code) { return (code / 10) % 100 == 99 && (code % 10 == 1 || code % 10 == 2); }

Target targetOf(int code) {
  Target t;
  // The area test has to come first because 991 fits both patterns: it means area 8, maps 9091 to
  // 9991, and not route 1 of map 99. In the same way 291 gives area 1 and maps 2091, 2191 and so
  // on up to 2991.
  if (isAreaCode(code)) {
    int area = (code - 191) / 100;
    for (int k = 0; k < kAreasMaps; ++k) t.maps.push_back((area + 1) * 1000 + 91 + 100 * k);
  } else if (isCaveCode(code)) {
    t.maps.push_back(code / 10);
    t.route = code % 10;
  } else {
    t.maps.push_back(code);
  }
  return t;
}

class Sweep {
 public:
  explicit Sweep(ServletCall& call) : _world(call.world()), _delta(call.delta()), _maps(_world.table("pve.json")) {}

  const Json::Value* mapRow(int map) const {
    const Json::Value& row = _maps[std::to_string(map)];
    return row.isObject() ? &row : nullptr;
  }
  const Json::Value* record(int map) {
    auto& pve = _delta.state().keyed["pve"];
    auto it = pve.find(map);
    return it == pve.end() ? nullptr : &it->second;
  }
  bool passed(int map) {
    const Json::Value* r = record(map);
    return r && TableRows::intOf(*r, "status", 0) == kPassed;
  }
  bool fullStars(int map) {
    const Json::Value* r = record(map);
    return r && TableRows::intOf(*r, "starPoint", 0) >= kFullStars;
  }
  bool atDailyLimit(int map) {
    const Json::Value* row = mapRow(map);
    const Json::Value* r = record(map);
    if (!row || !r) return false;
    // A limit that is missing, zero or negative means unlimited. Plays and finishes have separate
    // counters, and either one reaching its own limit stops the map.
    int plays = TableRows::intOf(*row, "dailyRule", 0);
    int finishes = TableRows::intOf(*row, "dailyfinish", 0);
    return (plays > 0 && TableRows::intOf(*r, "count", 0) >= plays) ||
           (finishes > 0 && TableRows::intOf(*r, "finishCount", 0) >= finishes);
  }
  int cost(int map) const {
    // A challenge row takes precedence even when it has no energy value, which makes the sweep
    // cost 0; "consume" counts only when there is no such row.
    if (const Json::Value* c = TableRows::find(_world.table("challenge.json"), map, "pveid"))
      return TableRows::intOf(*c, "energy", 0);
    const Json::Value* row = mapRow(map);
    return row ? TableRows::intOf(*row, "consume", 0) : 0;
  }
  std::int64_t energy() const { return _delta.state().roleInt("energy"); }

  // Spends the map's energy, counts the play and returns its drop.
  Json::Value sweep(int map, int route) {
    _delta.addRole("energy", -cost(map));
    // The record must exist here, which holds for maps that went through passed().
    Json::Value r = *record(map);
    r["count"] = TableRows::intOf(r, "count", 0) + 1;
    r["finishCount"] = TableRows::intOf(r, "finishCount", 0) + 1;
    _delta.upsert("pve", r);
    Rewards rewards(_world, _delta);
    if (const Json::Value* c = TableRows::find(_world.table("challenge.json"), map, "pveid")) {
      rewards.gold(TableRows::intOf(*c, "gold", 0));
      rewards.exp(TableRows::intOf(*c, "exp", 0));
    }
    const Json::Value& rule = _world.rule("sweeps");
    const Json::Value& items = rule["items"];
    // The emptiness check also keeps the modulo from dividing by zero. finishCount already
    // includes this sweep: map 1091 at 3 with five items picks (1091 + 3) % 5 = 4, the last item.
    if (items.isArray() && !items.empty()) {
      // Rotated by the map and the plays so far, so each sweep's drop is known in advance.
      const Json::Value& item = items[static_cast<Json::ArrayIndex>((map + r["finishCount"].asInt()) % items.size())];
      rewards.item(TableRows::intOf(item, "id", 0), TableRows::intOf(item, "num", 0));
    }
    if (route != 0) rewards.grant(rule["cave"][std::to_string(route)]);
    return rewards.drop();
  }

 private:
  World& _world;
  Delta& _delta;
  const Json::Value& _maps;
};

}  // namespace

ServletReply SweepRules::sweep(ServletCall& call) {
  const Json::Value& code = call.data()["regionId"];
  if (!code.isInt() || code.asInt() <= 0) return ServletReply::error(kBadRequest, "no sweep code");
  Target target = targetOf(code.asInt());
  Sweep s(call);
  if (target.route != 0) {
    const Json::Value* row = s.mapRow(target.maps[0]);
    if (!row || TableRows::intOf(*row, "type", 0) != kCaveType)
      return ServletReply::error(kBadRequest, "no such cave route");
  }
  Json::Value dropMap(Json::objectValue);
  std::int64_t left = s.energy();
  std::string refusal = "没有可扫荡的关卡";
  int refusalCode = kNotSweepable;
  std::vector<int> chosen;
  for (int map : target.maps) {
    if (!s.mapRow(map) || !s.passed(map)) continue;
    if (!s.fullStars(map)) {
      refusal = "三星通关后才能扫荡";
      continue;
    }
    if (s.atDailyLimit(map)) {
      refusal = "今日次数已用完";
      refusalCode = kDailyLimit;
      continue;
    }
    // With 25 energy and maps costing 10 each, two are chosen and the third fails against the 5
    // left. A map at its daily limit, by contrast, is passed over and the loop goes on.
    if (s.cost(map) > left) {
      refusal = "体力不足";
      refusalCode = kNoEnergy;
      break;  // the maps after the first that does not fit are not swept either
    }
    left -= s.cost(map);
    chosen.push_back(map);
  }
  if (chosen.empty()) return ServletReply::error(refusalCode, refusal);
  for (int map : chosen) dropMap[std::to_string(map)] = s.sweep(map, target.route);
  // Progress rises by the number of maps swept, not by one per request.
  QuestProgress::raise(call.world(), call.delta().state(), QuestProgress::kSweep, static_cast<int>(chosen.size()));
  Json::Value members(Json::objectValue);
  members["dropMap"] = dropMap;
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
