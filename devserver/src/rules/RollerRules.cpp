/*
 * Runs a prize roller: each request carries a type, which handle turns into one call on a
 * short-lived Roller. That object joins the player, the delta and the world with a JSON state
 * shared by the zone, which holds the zone's spin total and the claimed levels by role. A spin is
 * paid for, draws its prizes and raises two counters: the player's own, which the personal prize
 * later spends, and the zone's, which opens the zone prize levels. Successful replies pass through
 * answer last, so the open level they carry reflects the changes just made.
 */
#include "devserver/src/rules/RollerRules.h"

#include "devserver/World.h"
#include "devserver/src/fight/FightRandom.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/ZoneCharts.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
// Sent only when the personal region has no rows; too few spins is a successful reply with
// "prizeStatus" 1.
constexpr int kNotYet = 9;
constexpr int kTenSpins = 10;

// Zone 3 gives "roller/3.json". Fetching the state and marking it dirty must use the same name, so
// both build it here.
std::string stateFile(int zone) { return "roller/" + std::to_string(zone) + ".json"; }

int limitOf(const PlayerState& state, int type) {
  auto limits = state.keyed.find("limit");
  if (limits == state.keyed.end()) return 0;
  auto it = limits->second.find(type);
  return it == limits->second.end() ? 0 : TableRows::intOf(it->second, "count", 0);
}

// Writes an absolute count, not an increase, so the caller has to read the old count and add to it
// first.
void setLimit(Delta& delta, int type, int count) {
  Json::Value limit(Json::objectValue);
  limit["limitType"] = type;
  limit["count"] = count;
  delta.upsert("limit", limit);
}

// Splits at '|' and reads a pair from each part: "5,10|7,1" gives (5, 10) and (7, 1). A part that
// does not parse is skipped and the others still count.
std::vector<std::pair<int, int>> rewardsOf(const Json::Value& row) {
  std::vector<std::pair<int, int>> out;
  std::stringstream text(TableRows::textOf(row, "reward"));
  std::string part;
  while (std::getline(text, part, '|')) {
    std::istringstream in(part);
    int id = 0, num = 0;
    char comma = 0;
    if (in >> id >> comma >> num && comma == ',') out.emplace_back(id, num);
  }
  return out;
}

// The rows of a star region in ascending condition.
std::vector<const Json::Value*> regionRows(World& world, int region) {
  std::vector<const Json::Value*> rows;
  for (const Json::Value& row : world.table("starreward.json"))
    if (TableRows::intOf(row, "regionid", 0) == region) rows.push_back(&row);
  // The callers stop at the first level above the zone's spins, which is right only while the rows
  // ascend.
  std::stable_sort(rows.begin(), rows.end(), [](const Json::Value* a, const Json::Value* b) {
    return TableRows::intOf(*a, "condition", 0) < TableRows::intOf(*b, "condition", 0);
  });
  return rows;
}

class Roller {
 public:
  explicit Roller(zone::ZoneSocketCall& call)
      : _call(call), _shared(call.world.sharedState(stateFile(call.session.zone))) {}

  std::int64_t zoneSpins() const { return _shared["spins"].isIntegral() ? _shared["spins"].asInt64() : 0; }

  bool claimed(int level) const {
    // For a role without claims this yields null, and looping over null visits nothing, so the
    // level counts as unclaimed.
    const Json::Value& mine = _shared["claimed"][std::to_string(_call.player.roleId())];
    for (const Json::Value& l : mine)
      if (l.isInt() && l.asInt() == level) return true;
    return false;
  }

  // With levels 100, 200 and 300, 250 zone spins and 100 already claimed, the loop passes 100 and
  // returns 200. Levels are therefore claimed from the lowest up.
  int serverPrize() const {
    for (const Json::Value* row : regionRows(_call.world, RollerRules::kServerRegion)) {
      int level = TableRows::intOf(*row, "condition", 0);
      if (level > zoneSpins()) break;
      if (!claimed(level)) return level;
    }
    return 0;
  }

  // The next level the zone has not reached; 0 when it has reached them all.
  int nextLevel() const {
    // Claims play no part here: with levels 100, 200 and 300 and 250 spins the result is 300, even
    // while 200 is still unclaimed.
    for (const Json::Value* row : regionRows(_call.world, RollerRules::kServerRegion)) {
      int level = TableRows::intOf(*row, "condition", 0);
      if (level > zoneSpins()) return level;
    }
    return 0;
  }

  // Works out the open level at the moment of the call, so a method that changes spins or claims
  // must do that before it calls this.
  SocketReply answer(Json::Value data) {
    data["serverPrize"] = serverPrize();
    return SocketReply::ok(std::move(data));
  }

  // The refusals all return before the first change, so a refused spin costs nothing and moves no
  // counter.
  SocketReply spin(int times) {
    const Json::Value& prizes = _call.world.table("servergacha.json");
    if (!prizes.isArray() || prizes.empty()) return SocketReply::failure(kBadRequest, "the roller has no prizes");
    const Json::Value* vip =
        TableRows::find(_call.world.table("viprole.json"), int(_call.player.roleInt("vipLevel")), "viplevel");
    int quota = vip ? TableRows::intOf(*vip, "servergachacount", 0) : 0;
    int used = limitOf(_call.player, RollerRules::kFreeSpinsLimit);
    // The quota counts requests, not single spins: with a quota of 3 and 2 used, a request for ten
    // spins is free and brings the count to 3.
    if (used < quota) {
      setLimit(_call.delta, RollerRules::kFreeSpinsLimit, used + 1);
    } else {
      int zone = _call.session.zone;
      // The ten-spin parameter is a price per spin: at 90 the request costs 900. The product is
      // taken in 64 bits so that it cannot overflow an int.
      std::int64_t price =
          times == 1 ? ZoneCharts::worldParInt(_call.world, zone, "servergachaprice")
                     : std::int64_t(kTenSpins) * ZoneCharts::worldParInt(_call.world, zone, "servergachapriceby10");
      if (_call.player.roleInt("coin") < price) return SocketReply::failure(RollerRules::kNoGems, "not enough gems");
      _call.delta.addRole("coin", -price);
    }
    Rewards rewards(_call.world, _call.delta);
    Json::Value data(Json::objectValue);
    data["prize"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < times; ++i) {
      // Each spin draws from the whole table, so the same prize can come up again within ten
      // spins. The empty table was refused above because there would be no index to draw.
      const Json::Value& row = prizes[Json::ArrayIndex(_call.world.draws().below(int(prizes.size())))];
      data["prize"].append(TableRows::intOf(row, "iD", 1));
      rewards.any(TableRows::intOf(row, "itemid", 0), TableRows::intOf(row, "itemnum", 0));
    }
    setLimit(_call.delta, RollerRules::kSpinsLimit, limitOf(_call.player, RollerRules::kSpinsLimit) + times);
    _shared["spins"] = Json::Int64(zoneSpins() + times);
    // The zone's total and the player's counter are kept in different places, so each needs its
    // own dirty mark.
    _call.world.markSharedDirty(stateFile(_call.session.zone));
    _call.world.markDirty(_call.player.roleId());
    return answer(data);
  }

  SocketReply personPrize() {
    std::vector<const Json::Value*> rows = regionRows(_call.world, RollerRules::kPersonRegion);
    if (rows.empty()) return SocketReply::failure(kNotYet, "no personal prize");
    Json::Value data(Json::objectValue);
    // Rows are sorted, so the front one has the lowest condition; the region's other rows are not
    // used.
    int target = TableRows::intOf(*rows.front(), "condition", 0);
    int spins = limitOf(_call.player, RollerRules::kSpinsLimit);
    if (spins < target) {
      data["prizeStatus"] = 1;
      return answer(data);
    }
    Rewards rewards(_call.world, _call.delta);
    for (const auto& [id, num] : rewardsOf(*rows.front())) rewards.any(id, num);
    // Spends only the target and keeps the rest: 130 spins against a target of 100 leave 30
    // towards the next prize.
    setLimit(_call.delta, RollerRules::kSpinsLimit, spins - target);
    _call.world.markDirty(_call.player.roleId());
    data["prizeStatus"] = 0;
    data["drop"] = rewards.drop();
    return answer(data);
  }

  SocketReply serverPrizeClaim() {
    Json::Value data(Json::objectValue);
    int level = serverPrize();
    if (level == 0) {
      data["prizeStatus"] = 1;
      data["nextServerPrize"] = nextLevel();
      data["serverCount"] = Json::Int64(zoneSpins());
      return answer(data);
    }
    const Json::Value* row = nullptr;
    // serverPrize gives only the level, so the row that holds its reward is looked up again by
    // condition.
    for (const Json::Value* r : regionRows(_call.world, RollerRules::kServerRegion))
      if (TableRows::intOf(*r, "condition", 0) == level) row = r;
    Rewards rewards(_call.world, _call.delta);
    if (row)
      for (const auto& [id, num] : rewardsOf(*row)) rewards.any(id, num);
    // Recorded before answer runs, so the reply's "serverPrize" already moves past this level. The
    // zone's spins are not reduced, since other roles claim against the same total.
    _shared["claimed"][std::to_string(_call.player.roleId())].append(level);
    _call.world.markSharedDirty(stateFile(_call.session.zone));
    _call.world.markDirty(_call.player.roleId());
    data["prizeStatus"] = 0;
    data["drop"] = rewards.drop();
    data["nextServerPrize"] = nextLevel();
    data["serverCount"] = Json::Int64(zoneSpins());
    return answer(data);
  }

 private:
  zone::ZoneSocketCall& _call;
  // Refers to the state the world handed out, so writes land there directly and not through the
  // delta; a change must be followed by markSharedDirty.
  Json::Value& _shared;
};

}  // namespace

SocketReply RollerRules::handle(zone::ZoneSocketCall& call) {
  const Json::Value& type = call.arg("type");
  if (!type.isInt()) return SocketReply::failure(kBadRequest, "type expected");
  Roller roller(call);
  switch (type.asInt()) {
    case 0:
      return roller.answer(Json::Value(Json::objectValue));
    case 1:
      return roller.spin(1);
    case 2:
      return roller.spin(kTenSpins);
    case 3:
      return roller.personPrize();
    case 4:
      return roller.serverPrizeClaim();
    default:
      return SocketReply::failure(kBadRequest, "unknown type");
  }
}

}  // namespace devserver::rules
