/*
 * Runs the arena on top of Ladder, a helper made for each call that finds who holds a rank, builds
 * opponents and starts fights. The opponent list stores each shown id with its rank in the role's
 * arenaOffer; a challenge accepts only ids from that offer and checks that the rank is still held
 * as it was shown. Winner and loser are settled by fight value before the script is built, and the
 * challenge count, the ranks and the rewards change only once a script exists. The boss fight
 * shares the count and the cooldown but moves no ranks.
 */
#include "devserver/src/rules/ArenaRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/RoleFights.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNoChallenges = 19;
constexpr int kCoolingDown = 20;
constexpr int kNotForBoss = 21;
constexpr int kRankMoved = 479;
constexpr int kNoFight = 7;
constexpr int kFighting = 1;  // "status" of an opponent the role may challenge

struct Opponent {
  Json::Value record;
  const PlayerState* role = nullptr;  // null for a filler
  int formation = 0;                  // the filler's formation row
  std::int64_t fightValue = 0;
};

// Keeps references to the call, the world, the rules and the player, so it must not outlive the
// call it was made for.
class Ladder {
 public:
  explicit Ladder(ServletCall& call)
      : _call(call), _world(call.world()), _rules(_world.rule("arena")), _self(*call.player()) {}

  int size() const { return std::max(1, TableRows::intOf(_rules, "size", 200)); }
  int rankOf(const PlayerState& p) const { return static_cast<int>(p.roleInt("arenaRank")); }
  int selfRank() const { return rankOf(_self); }

  // The role of the zone holding the rank; null when a filler holds it.
  const PlayerState* holder(int rank) {
    // Scans the world's roles on each lookup, as the rank is stored only in the role itself. The
    // zone test matters because every zone has its own rank 1.
    for (std::int64_t id : _world.roles()) {
      const PlayerState* p = _world.player(id);
      if (p && p->zone == _self.zone && rankOf(*p) == rank) return p;
    }
    return nullptr;
  }
  PlayerState* roleById(std::int64_t id) {
    PlayerState* p = _world.player(id);
    return p && p->zone == _self.zone ? p : nullptr;
  }

  Opponent at(int rank) {
    if (const PlayerState* p = holder(rank)) return fromRole(*p);
    return filler(rank);
  }

  Opponent fromRole(const PlayerState& p) {
    Opponent o;
    o.role = &p;
    o.fightValue = p.roleInt("fightValue");
    o.record = RoleFights::record(_world, p);
    return o;
  }

  Opponent filler(int rank) {
    Opponent o;
    const Json::Value& looks = _rules["fillers"];
    // The remainder picks the template: with 4 templates, rank 10 uses index 2. Without templates
    // an empty look is used and the defaults below fill the record.
    Json::Value look = looks.isArray() && !looks.empty() ? looks[static_cast<Json::ArrayIndex>(rank % looks.size())]
                                                         : Json::Value(Json::objectValue);
    o.formation = TableRows::intOf(look, "formation", 0);
    // Lower ranks are weaker, so climbing the ladder gets harder.
    int strength = TableRows::intOf(look, "fightValue", 0);
    // With size 200 and 10 per rank, rank 150 adds 500 to the template's strength and rank 1 adds
    // 1990.
    o.fightValue = strength + (size() - rank) * TableRows::intOf(_rules, "fightValuePerRank", 0);
    // The rank serves as the filler's id. A challenge tells fillers from roles by this: ids up to
    // the ladder size are fillers, larger ones are roles.
    o.record["roleId"] = rank;
    o.record["roleName"] = TableRows::textOf(look, "roleName");
    // One level is taken off for every 20 full ranks: level 30 at rank 50 becomes 28. The result
    // stays at least 1.
    o.record["level"] = std::max(1, TableRows::intOf(look, "level", 1) - rank / 20);
    o.record["arenaRank"] = rank;
    o.record["cards"] = look["cards"].isObject() ? look["cards"] : Json::Value(Json::objectValue);
    return o;
  }

  // The ranks offered to the role, leaders first.
  std::vector<int> leaders() const {
    std::vector<int> ranks;
    for (int r = 1; r <= std::min(TableRows::intOf(_rules, "leaders", 3), size()); ++r) ranks.push_back(r);
    return ranks;
  }
  std::vector<int> around() const {
    std::vector<int> ranks;
    int own = selfRank();
    int above = TableRows::intOf(_rules, "above", 5);
    int below = TableRows::intOf(_rules, "below", 2);
    int spacing = std::max(1, TableRows::intOf(_rules, "spacing", 1));
    // An unranked role sees the last ranks: with size 200 and "above" 5, these are 196 to 200.
    if (own <= 0) {
      for (int r = std::max(1, size() - above + 1); r <= size(); ++r) ranks.push_back(r);
      return ranks;
    }
    // Spacing applies only upwards. Rank 100 with "above" 5, "below" 2 and spacing 3 gets 85, 88,
    // 91, 94, 97, then 101 and 102; ranks before 1 or past the size are dropped.
    for (int k = above; k >= 1; --k)
      if (own - k * spacing >= 1) ranks.push_back(own - k * spacing);
    for (int k = 1; k <= below && own + k <= size(); ++k) ranks.push_back(own + k);
    return ranks;
  }

  // The record of an offered rank, with "status" 1 when the role may challenge it.
  Json::Value offer(int rank) {
    Opponent o = at(rank);
    int own = selfRank();
    if (own <= 0 || rank < own) o.record["status"] = kFighting;
    // Remembers which rank this id was shown at, so that a later challenge can notice that it
    // moved.
    _self.arenaOffer[o.record["roleId"].asInt64()] = rank;
    return o.record;
  }

  std::optional<Json::Value> fight(const PlayerState* far, int formation, bool won, int reason, const std::string& name,
                                   int level, std::string* why) {
    RoleFights::Fight f;
    f.farRole = far;
    f.farFormation = formation;
    f.won = won;
    f.reason = reason;
    f.actions = TableRows::intOf(_rules, "actions", 0);
    f.opponentName = name;
    f.opponentLevel = level;
    return RoleFights::script(_world, _self, f, why);
  }

  // Spends one challenge and starts the cooldown.
  void spendChallenge() {
    Delta& delta = _call.delta();
    delta.addRole("arenaCount", 1);
    QuestProgress::raise(_world, _self, QuestProgress::kArena);
    // Stores the moment the cooldown ends, not the moment of the fight; refusal compares the
    // current time with it directly.
    delta.role("arenaFightTime", Json::Int64(_world.nowMs() / 1000 + TableRows::intOf(_rules, "cooldownSeconds", 0)));
  }
  // Why the role may not fight now; nothing when it may.
  std::optional<ServletReply> refusal() const {
    const Json::Value* vip =
        TableRows::find(_world.table("viprole.json"), static_cast<int>(_self.roleInt("vipLevel")), "viplevel");
    // The daily allowance comes from the row of the role's VIP level. Without a row it is 0, which
    // refuses the fight.
    int allowance = vip ? TableRows::intOf(*vip, "competition", 0) : 0;
    if (_self.roleInt("arenaCount") >= allowance) return ServletReply::error(kNoChallenges, "今日挑战次数已用完");
    if (_self.roleInt("arenaFightTime") > _world.nowMs() / 1000) return ServletReply::error(kCoolingDown, "挑战冷却中");
    return std::nullopt;
  }

  Json::Value reward(const char* kind) {
    Rewards rewards(_world, _call.delta());
    rewards.grant(_rules[kind]);
    return rewards.drop();
  }

  const Json::Value& rules() const { return _rules; }
  PlayerState& self() { return _self; }

 private:
  ServletCall& _call;
  World& _world;
  const Json::Value& _rules;
  PlayerState& _self;
};

Json::Value battleMembers(const Json::Value& script, const Json::Value& drop) {
  Json::Value members(Json::objectValue);
  members["fightMsg"] = script;
  members["drop"] = drop;
  return members;
}

}  // namespace

ServletReply ArenaRules::opponents(ServletCall& call) {
  Ladder ladder(call);
  // The old offer goes first, so only opponents of the newest list can be challenged.
  ladder.self().arenaOffer.clear();
  Json::Value members(Json::objectValue);
  members["upRole"] = Json::Value(Json::arrayValue);
  members["ranks"] = Json::Value(Json::arrayValue);
  for (int rank : ladder.leaders()) members["upRole"].append(ladder.offer(rank));
  // Ranks already shown as leaders are left out here. With 3 leaders, rank 5 and spacing 1, the
  // ranks around are 1 to 4, 6 and 7, and only 4, 6 and 7 are added.
  for (int rank : ladder.around())
    if (rank > static_cast<int>(members["upRole"].size())) members["ranks"].append(ladder.offer(rank));
  return ServletReply::ok(members);
}

ServletReply ArenaRules::challenge(ServletCall& call) {
  const Json::Value& id = call.data()["id"];
  if (!id.isInt64()) return ServletReply::error(kBadRequest, "no opponent");
  Ladder ladder(call);
  PlayerState& self = ladder.self();
  auto offered = self.arenaOffer.find(id.asInt64());
  if (offered == self.arenaOffer.end() || id.asInt64() == self.roleId())
    return ServletReply::error(kBadRequest, "not an offered opponent");
  PlayerState* rival = id.asInt64() > ladder.size() ? ladder.roleById(id.asInt64()) : nullptr;
  int rank = offered->second;
  // A role's present rank must equal the offered one. A filler still holds its rank only while no
  // role has taken it; otherwise 0 is used, which matches no offered rank, as these start at 1.
  int now = rival ? ladder.rankOf(*rival) : (ladder.holder(rank) ? 0 : rank);
  if (now != rank) return ServletReply::error(kRankMoved, "对手排名已变化，请重新选择");
  if (auto refused = ladder.refusal()) return *refused;

  Opponent o = rival ? ladder.fromRole(*rival) : ladder.filler(rank);
  // Equal fight values count as a win for the challenger.
  bool won = self.roleInt("fightValue") >= o.fightValue;
  std::string why;
  auto script = ladder.fight(o.role, o.formation, won, TableRows::intOf(ladder.rules(), "reason", 0),
                             o.record["roleName"].asString(), o.record["level"].asInt(), &why);
  // Returning before spendChallenge means that a fight that cannot be built costs no challenge and
  // starts no cooldown.
  if (!script) return ServletReply::error(kNoFight, why);
  ladder.spendChallenge();
  int own = ladder.rankOf(self);
  // Ranks move only when the win improves the challenger's place; beating someone lower gives the
  // reward alone.
  if (won && (own <= 0 || rank < own)) {
    if (rival) {
      // The rival needs a Delta of its own, as the call's delta is the challenger's. The two swap
      // places: when rank 50 beats a role at 45, the rival gets 50 and the challenger 45. A rival
      // beaten by an unranked role becomes unranked.
      Delta theirs(*rival, call.world().nowMs());
      theirs.role("arenaRank", own);
      call.world().markDirty(rival->roleId());
    }
    call.delta().role("arenaRank", rank);
  }
  // The shown ranks may be out of date after a fight, so the role must ask for a new list before
  // its next challenge.
  self.arenaOffer.clear();
  return ServletReply::ok(battleMembers(*script, ladder.reward(won ? "win" : "loss")));
}

ServletReply ArenaRules::boss(ServletCall& call) {
  Ladder ladder(call);
  int own = ladder.selfRank();
  const Zone* zone = call.world().findZone(call.zone());
  // Stays 0 when the zone or its chart is missing, and then no rank passes the check below.
  int range = 0;
  if (zone) {
    auto chart = zone->charts.find("r_worldpar");
    if (chart != zone->charts.end()) range = TableRows::intOf(chart->second.rows, "topnpcrange", 0);
  }
  if (own <= 0 || own > range) return ServletReply::error(kNotForBoss, "排名不足，无法挑战");
  if (auto refused = ladder.refusal()) return *refused;
  const Json::Value& boss = ladder.rules()["boss"];
  bool won = ladder.self().roleInt("fightValue") >= TableRows::intOf(boss, "fightValue", 0);
  std::string why;
  auto script = ladder.fight(nullptr, TableRows::intOf(boss, "formation", 0), won, TableRows::intOf(boss, "reason", 0),
                             TableRows::textOf(boss, "roleName"), TableRows::intOf(boss, "level", 1), &why);
  if (!script) return ServletReply::error(kNoFight, why);
  // Boss fights use up the same daily count and cooldown as ladder challenges.
  ladder.spendChallenge();
  return ServletReply::ok(battleMembers(*script, ladder.reward(won ? "bossWin" : "loss")));
}

}  // namespace devserver::rules
