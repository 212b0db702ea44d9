/*
 * Runs a world boss shared by all roles of a zone. Boss hit points, scores, cooldowns and power
 * counts live in one ZoneBoss per zone, which zoneOf loads from shared state on first use and save
 * writes back whole. A position's bosses are created by bossesOf when first needed. A fight checks
 * access, cooldown, schedule and the preceding position, works out the damage and builds the
 * battle script; only then does it change the boss, save, grant the drop and push fresh data to
 * the followers. Followers are the roles that have asked for a position's fight info.
 */
#include "devserver/src/rules/BossRules.h"

#include "devserver/World.h"
#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/fight/FightTables.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/RoleFights.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/ZoneCharts.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNoGems = 3;
constexpr int kNotFound = 4;
constexpr int kLocked = 6;
constexpr int kLimit = 7;
constexpr int kBossSlots = 3;
constexpr std::int64_t kDayMs = 86400000;

const Json::Value& chart(World& world, int zone, const char* name) { return ZoneCharts::chart(world, zone, name); }

int worldParInt(zone::ZoneSocketCall& call, const char* key) {
  return ZoneCharts::worldParInt(call.world, call.session.zone, key);
}

// The first row in id order of a team's position; null when there is none.
const Json::Value* warRow(zone::ZoneSocketCall& call, int team, int index) {
  const Json::Value* best = nullptr;
  for (const Json::Value& row : chart(call.world, call.session.zone, "r_bosswar")) {
    if (!row.isObject() || TableRows::intOf(row, "team", 0) != team || TableRows::intOf(row, "index", 0) != index)
      continue;
    // Keeps the smallest iD, so the order of the chart's rows does not matter.
    if (!best || TableRows::intOf(row, "iD", 0) < TableRows::intOf(*best, "iD", 0)) best = &row;
  }
  return best;
}

// This single row holds the event's opening date, daily hours and minimum role level; without it
// the event counts as closed.
const Json::Value* baseRow(zone::ZoneSocketCall& call) {
  for (const Json::Value& row : chart(call.world, call.session.zone, "r_bossbase"))
    if (row.isObject() && TableRows::intOf(row, "iD", 0) == 1) return &row;
  return nullptr;
}

std::vector<int> bossIdsOf(const Json::Value& row) {
  std::vector<int> ids;
  for (int slot = 1; slot <= kBossSlots; ++slot) {
    const std::string key = "bossid" + std::to_string(slot);
    // The columns are bossid1 to bossid3; an empty slot reads as 0 and is skipped.
    int id = TableRows::intOf(row, key.c_str(), 0);
    if (id != 0) ids.push_back(id);
  }
  return ids;
}

// "h:m:s" as seconds of the day; -1 when it is not such a time.
int secondsOfText(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The extra character catches trailing text: "12:30:00" converts three values and gives 45000,
  // while "12:30:00x" converts four and gives -1.
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

// Days since 1970-01-01 of a civil date.
std::int64_t daysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end, so January and February
  // belong to the year before. A 400-year era has 146097 days, and 719468 is the day number of
  // 1970-01-01 counted from 0000-03-01. For 1970-01-01 itself, y becomes 1969, era 4, yoe 369, doy
  // 306 and doe 135080; 584388 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return std::int64_t(era) * 146097 + doe - 719468;
}

// The event is on: past its grand opening, inside today's window, and the position's weekday has come.
bool inSchedule(zone::ZoneSocketCall& call, const Json::Value& row) {
  const Json::Value* base = baseRow(call);
  if (!base) return false;
  const std::int64_t today = call.world.today();
  const int second = call.world.secondOfDay();
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(TableRows::textOf(*base, "begindate").c_str(), "%d-%d-%d-%d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
    return false;
  // Days times 86400 plus the second of the day puts the present and the opening on one scale.
  if (today * 86400 + second < daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s) return false;
  const int begin = secondsOfText(TableRows::textOf(*base, "begintime"));
  const int end = secondsOfText(TableRows::textOf(*base, "endtime"));
  // Both ends belong to the window. The begin must not be later than the end: a window across
  // midnight would match no second.
  if (begin < 0 || end < 0 || second < begin || second > end) return false;
  // Day 0 gives (0 + 7 + 3) % 7 + 1 = 4, a Thursday. The added 7 keeps the remainder from going
  // negative for days before 1970.
  const int weekday = int(((today % 7) + 7 + 3) % 7) + 1;  // 1970-01-01 was a Thursday; Monday is 1
  // A position stays open from its weekday to the end of the week: "starttime" 3 means Wednesday
  // to Sunday.
  return TableRows::intOf(row, "starttime", 0) <= weekday;
}

std::string roleName(const PlayerState& player) {
  const Json::Value& name = player.role["roleName"];
  return name.isString() ? name.asString() : std::string();
}

std::string stateFile(int zone) { return "boss/" + std::to_string(zone) + ".json"; }

std::int64_t int64Of(const Json::Value& v, const char* key) { return v[key].isInt64() ? v[key].asInt64() : 0; }

// A whole number that names something by its digits ("<role id>"); nothing for other keys.
std::optional<std::int64_t> keyNumber(const std::string& key) {
  // At most 18 digits always fit in 64 bits, so stoll cannot throw for a key that passes.
  if (key.empty() || key.size() > 18 || key.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(key);
}

}  // namespace

// Reads the stored state once per zone; later calls get the copy in memory, which is the one to
// change. Entries with a malformed key or value type are skipped or read as 0 or empty text, so
// damaged state does not stop the load.
BossRules::ZoneBoss& BossRules::zoneOf(zone::ZoneSocketCall& call) {
  auto found = _zones.find(call.session.zone);
  if (found != _zones.end()) return found->second;
  ZoneBoss& z = _zones[call.session.zone];
  const Json::Value& stored = call.world.sharedState(stateFile(call.session.zone));
  const Json::Value& positions = stored["bosses"].isObject() ? stored["bosses"] : Json::Value::nullSingleton();
  for (const auto& index : positions.getMemberNames()) {
    auto pos = keyNumber(index);
    // The limit keeps the later cast to int within range; the boss id below is limited for the
    // same reason.
    if (!pos || *pos > 1000000 || !positions[index].isObject()) continue;
    for (const auto& id : positions[index].getMemberNames()) {
      auto bossId = keyNumber(id);
      const Json::Value& b = positions[index][id];
      if (!bossId || *bossId > 99999999 || !b.isObject()) continue;
      Boss boss;
      boss.hp = int64Of(b, "hp");
      boss.maxHp = int64Of(b, "maxHp");
      boss.finalKill = b["finalKill"].isString() ? b["finalKill"].asString() : std::string();
      z.bosses[int(*pos)][int(*bossId)] = boss;
    }
  }
  const Json::Value& roles = stored["roles"].isObject() ? stored["roles"] : Json::Value::nullSingleton();
  for (const auto& key : roles.getMemberNames()) {
    auto role = keyNumber(key);
    const Json::Value& r = roles[key];
    if (!role || !r.isObject()) continue;
    z.cdUntilMs[*role] = int64Of(r, "cdUntilMs");
    z.scores[*role] = int64Of(r, "score");
    z.names[*role] = r["name"].isString() ? r["name"].asString() : std::string();
    z.powerCounts[*role] = r["powerCount"].isInt() ? r["powerCount"].asInt() : 0;
  }
  return z;
}

// Must follow every change that should be kept, since the other methods change only the ZoneBoss
// in memory.
void BossRules::save(zone::ZoneSocketCall& call) {
  const ZoneBoss& z = zoneOf(call);
  Json::Value stored(Json::objectValue);
  stored["bosses"] = Json::Value(Json::objectValue);
  for (const auto& [index, bosses] : z.bosses) {
    Json::Value& position = stored["bosses"][std::to_string(index)];
    position = Json::Value(Json::objectValue);
    for (const auto& [id, boss] : bosses) {
      Json::Value& b = position[std::to_string(id)];
      b["hp"] = Json::Int64(boss.hp);
      b["maxHp"] = Json::Int64(boss.maxHp);
      b["finalKill"] = boss.finalKill;
    }
  }
  stored["roles"] = Json::Value(Json::objectValue);
  // A role may appear in just one of these maps, for example after buying power without ever
  // fighting, so the ids are joined first and the gaps are written as 0 or an empty name.
  std::set<std::int64_t> roles;
  for (const auto& [role, v] : z.cdUntilMs) roles.insert(role);
  for (const auto& [role, v] : z.scores) roles.insert(role);
  for (const auto& [role, v] : z.powerCounts) roles.insert(role);
  for (std::int64_t role : roles) {
    Json::Value& r = stored["roles"][std::to_string(role)];
    auto cd = z.cdUntilMs.find(role);
    auto score = z.scores.find(role);
    auto name = z.names.find(role);
    auto power = z.powerCounts.find(role);
    r["cdUntilMs"] = Json::Int64(cd == z.cdUntilMs.end() ? 0 : cd->second);
    r["score"] = Json::Int64(score == z.scores.end() ? 0 : score->second);
    r["name"] = name == z.names.end() ? std::string() : name->second;
    r["powerCount"] = power == z.powerCounts.end() ? 0 : power->second;
  }
  // Replaces the zone's whole stored value, so the value built above has to be complete.
  call.world.sharedState(stateFile(call.session.zone)) = stored;
  call.world.markSharedDirty(stateFile(call.session.zone));
}

// Asked before a fight and before buying power; the two information calls do not use it, so they
// also answer roles below the minimum level.
std::optional<SocketReply> BossRules::accessRefusal(zone::ZoneSocketCall& call) {
  const Json::Value* base = baseRow(call);
  if (!base) return SocketReply::failure(kLocked, "世界首领尚未开放");
  const int level = TableRows::intOf(*base, "minrolelv", 0);
  if (call.player.roleInt("level") < level)
    return SocketReply::failure(kLocked, "世界首领需要等级" + std::to_string(level));
  return std::nullopt;
}

std::map<int, BossRules::Boss>& BossRules::bossesOf(zone::ZoneSocketCall& call, const Json::Value& row, int index) {
  auto& bosses = zoneOf(call).bosses[index];
  // Fills a position only while it has no bosses, so stored damage is never overwritten by full
  // hit points.
  if (bosses.empty()) {
    const Json::Value& hp = call.world.rule("boss")["bossHp"];
    for (int id : bossIdsOf(row)) {
      const Json::Value& own = hp.isObject() ? hp[std::to_string(id)] : Json::Value::nullSingleton();
      Boss b;
      // An entry under the boss's own id comes first, then "default", then 1. With "default" 5000
      // and "12" 9000, boss 12 starts with 9000 and the others with 5000.
      b.maxHp = b.hp = own.isInt() ? own.asInt() : (hp.isObject() ? TableRows::intOf(hp, "default", 1) : 1);
      bosses[id] = b;
    }
  }
  return bosses;
}

bool BossRules::passed(zone::ZoneSocketCall& call, const Json::Value& row, int index) {
  auto& bosses = bossesOf(call, row, index);
  // The empty test is needed because all_of is true for no elements; a position without bosses
  // would otherwise count as beaten and unlock the next one.
  return !bosses.empty() && std::all_of(bosses.begin(), bosses.end(), [](const auto& b) { return b.second.hp <= 0; });
}

SocketReply BossRules::baseSync(zone::ZoneSocketCall& call) {
  const Json::Value& team = call.arg("boss_scene_id");
  if (!team.isInt()) return SocketReply::failure(kBadRequest, "no boss scene");
  // Looks for the scene first, so an unknown one is an error and not an empty list.
  bool known = false;
  for (const Json::Value& row : chart(call.world, call.session.zone, "r_bosswar"))
    known = known || (row.isObject() && TableRows::intOf(row, "team", 0) == team.asInt());
  if (!known) return SocketReply::failure(kBadRequest, "no such boss scene");
  Json::Value data(Json::objectValue);
  data["boss_info"] = Json::Value(Json::arrayValue);
  for (const Json::Value& row : chart(call.world, call.session.zone, "r_bosswar")) {
    if (!row.isObject() || TableRows::intOf(row, "team", 0) != team.asInt()) continue;
    const int index = TableRows::intOf(row, "index", 0);
    Json::Value info(Json::objectValue);
    info["index"] = index;
    info["status"] = passed(call, row, index) ? 1 : 0;
    info["boss_kill"] = Json::Value(Json::arrayValue);
    for (const auto& [id, boss] : bossesOf(call, row, index)) {
      // Only bosses with a recorded killer are listed.
      if (boss.finalKill.empty()) continue;
      Json::Value kill(Json::objectValue);
      kill["boss_id"] = id;
      kill["final_kill"] = boss.finalKill;
      info["boss_kill"].append(kill);
    }
    data["boss_info"].append(info);
  }
  data["power_count"] = zoneOf(call).powerCounts[call.player.roleId()];
  return SocketReply::ok(data);
}

// Builds the view of one role at one position, for the caller as well as for followers. It does
// not create bosses, so bossesOf must have run for the position, or the boss list stays empty.
Json::Value BossRules::fightInfoData(zone::ZoneSocketCall& call, std::int64_t role, int index) {
  ZoneBoss& z = zoneOf(call);
  Json::Value data(Json::objectValue);
  data["boss_fight_msg"] = Json::Value(Json::arrayValue);
  auto found = z.bosses.find(index);
  if (found != z.bosses.end()) {
    for (const auto& [id, boss] : found->second) {
      Json::Value msg(Json::objectValue);
      msg["boss_id"] = id;
      msg["boss_hp"] = Json::Int64(boss.hp);
      msg["boss_max_hp"] = Json::Int64(boss.maxHp);
      msg["status"] = boss.hp > 0 ? 1 : 0;
      data["boss_fight_msg"].append(msg);
    }
  }
  const std::int64_t left = z.cdUntilMs[role] - call.world.nowMs();
  // Rounds up to whole seconds: 1500 ms left shows as 2, and 0 appears only once the cooldown is
  // over.
  data["fight_cd"] = Json::Int64(left > 0 ? (left + 999) / 1000 : 0);
  std::vector<std::pair<std::int64_t, std::int64_t>> ranked;  // score, role
  for (const auto& [r, score] : z.scores) ranked.emplace_back(score, r);
  // Highest score first; the stable sort keeps equal scores in the order the score map gave them.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const int board = std::max(1, TableRows::intOf(call.world.rule("boss"), "scoreBoard", 10));
  data["boss_score"] = Json::Value(Json::arrayValue);
  data["user_score"]["rank"] = 0;
  data["user_score"]["name"] = "";
  data["user_score"]["score"] = 0;
  // Runs through all scores, not just the board, to find the role's own place: with a board of 10,
  // a role in place 14 gets its "user_score" but no line in "boss_score". A role without a score
  // keeps rank 0.
  for (std::size_t k = 0; k < ranked.size(); ++k) {
    Json::Value entry(Json::objectValue);
    entry["rank"] = int(k) + 1;
    entry["name"] = z.names[ranked[k].second];
    entry["score"] = Json::Int64(ranked[k].first);
    if (ranked[k].second == role) data["user_score"] = entry;
    if (int(k) < board) data["boss_score"].append(entry);
  }
  data["power_count"] = z.powerCounts[role];
  return data;
}

SocketReply BossRules::fightInfo(zone::ZoneSocketCall& call) {
  const Json::Value& team = call.arg("boss_scene_id");
  const Json::Value& index = call.arg("index");
  if (!team.isInt() || !index.isInt()) return SocketReply::failure(kBadRequest, "no boss position");
  const Json::Value* row = warRow(call, team.asInt(), index.asInt());
  if (!row) return SocketReply::failure(kNotFound, "no such position");
  // Creates the position's bosses on first use, so the answer below can list them.
  bossesOf(call, *row, index.asInt());
  ZoneBoss& z = zoneOf(call);
  // One entry per role: asking about another position moves the role's pushes to that one.
  z.followers[call.player.roleId()] =
      Follower{AccountId(call.player.roleId()), index.asInt()};  // sockets are bound by role
  return SocketReply::ok(fightInfoData(call, call.player.roleId(), index.asInt()));
}

SocketReply BossRules::fight(zone::ZoneSocketCall& call) {
  const Json::Value& team = call.arg("boss_scene_id");
  const Json::Value& index = call.arg("index");
  const Json::Value& bossId = call.arg("boss_id");
  if (!team.isInt() || !index.isInt() || !bossId.isInt()) return SocketReply::failure(kBadRequest, "no boss");
  if (auto refused = accessRefusal(call)) return *refused;
  const Json::Value* row = warRow(call, team.asInt(), index.asInt());
  if (!row) return SocketReply::failure(kNotFound, "no such position");
  const std::int64_t role = call.player.roleId();
  ZoneBoss& z = zoneOf(call);
  if (z.cdUntilMs[role] > call.world.nowMs()) return SocketReply::failure(kLocked, "冷却中");
  if (!inSchedule(call, *row)) return SocketReply::failure(kLocked, "不在活动时间");
  // A position may name another of the same team that must be beaten first; 0 means none. If the
  // named position has no row, this one stays locked.
  const int pre = TableRows::intOf(*row, "preIndex", 0);
  if (pre != 0) {
    const Json::Value* preRow = warRow(call, team.asInt(), pre);
    if (!preRow || !passed(call, *preRow, pre)) return SocketReply::failure(kLocked, "尚未解锁");
  }
  auto& bosses = bossesOf(call, *row, index.asInt());
  auto it = bosses.find(bossId.asInt());
  if (it == bosses.end()) return SocketReply::failure(kNotFound, "no such boss");
  // A beaten boss takes no more fights, so the name of its final killer stays as it is.
  if (it->second.hp <= 0) return SocketReply::failure(kNotFound, "首领已被击败");

  const Json::Value& rule = call.world.rule("boss");
  const int level = int(call.player.roleInt("level"));
  std::int64_t damage = TableRows::intOf(rule, "baseDamage", 1) + TableRows::intOf(rule, "damagePerLevel", 0) * level;
  // Each bought power adds a percentage. With base 100, 10 per level, level 30, an effect of 5 and
  // 2 powers, 400 becomes 400 * 110 / 100 = 440.
  damage = damage * (100 + worldParInt(call, "bosswaraddeffect") * z.powerCounts[role]) / 100;
  // Caps the damage at what the boss has left: 440 against 300 hit points counts as 300. The hit
  // points therefore never drop below 0, and the score rises only by what was really taken.
  damage = std::clamp<std::int64_t>(damage, 0, it->second.hp);
  const std::int64_t hpAfter = it->second.hp - damage;
  const bool killed = hpAfter <= 0;

  // The battle first: the boss changes only with a fight that happened.
  if (!RoleFights::hasLineup(call.player))
    return SocketReply::failure(RoleFights::kNoLineup, RoleFights::kNoLineupText);
  fight::FightTables tables = fight::FightTables::fromWorld(call.world);
  fight::FightRequest request;
  // The seed follows from the role and the hit points left: role 7 leaving 100 gives 7 * 31 + 100
  // = 317.
  request.seed = std::uint64_t(role) * 31 + std::uint64_t(hpAfter);
  request.nearRole = &call.player;
  request.farNpcs = {bossId.asInt()};
  request.farNpcLevel = level;
  // The script is told its outcome: a win only when this hit kills, a loss in every other case,
  // even though the damage still counts.
  request.outcome = killed ? fight::FightOutcome::Win : fight::FightOutcome::Loss;
  request.reason = kBossFightReason;
  std::string why;
  std::optional<Json::Value> script = fight::FightBuilder(tables).build(request, &why);
  if (!script) return SocketReply::failure(RoleFights::kNoLineup, "无法开始战斗：" + why);

  it->second.hp = hpAfter;
  if (killed) it->second.finalKill = roleName(call.player);
  const int cd = std::max(0, TableRows::intOf(rule, "fightCd", 0));
  // "fightCd" is in seconds and the stored end in milliseconds. The cooldown is per role and
  // covers all positions of the zone.
  z.cdUntilMs[role] = call.world.nowMs() + std::int64_t(cd) * 1000;
  // Scores add up over all bosses and positions of the zone.
  z.scores[role] += damage;
  z.names[role] = roleName(call.player);
  // Comes after the boss, cooldown, score and name have changed, so that they are stored together.
  save(call);
  Rewards rewards(call.world, call.delta);
  rewards.grant(rule["drop"]);
  call.world.markDirty(role);

  Json::Value data(Json::objectValue);
  data["fightMsg"] = *script;
  data["drop"] = rewards.drop();
  data["fight_cd"] = cd;

  // The others following this zone's boss see the new hit points and who fought.
  const std::string message = roleName(call.player) + " 造成了 " + std::to_string(damage) + " 点伤害";
  // Each follower gets data of its own, as the cooldown, own rank and power count differ by role
  // and the position is the one it last asked about. The fighter is left out because the reply
  // already tells it the result. fightInfoData may add cooldown and power entries for a follower
  // but leaves the followers alone, so this loop stays valid.
  for (const auto& [other, follower] : z.followers) {
    if (other == role) continue;
    Json::Value push = fightInfoData(call, other, follower.index);
    push["fight_message"] = message;
    _server.push(follower.account, kFightInfoPush, push);
  }
  return SocketReply::ok(data);
}

// Sells one step of the damage bonus used in fight, paid with gems for type 0 or with items for
// type 1. The limit and the price are checked before anything is taken, so a refused purchase
// costs nothing.
SocketReply BossRules::warPower(zone::ZoneSocketCall& call) {
  const Json::Value& type = call.arg("power_type");
  if (!type.isInt() || (type.asInt() != 0 && type.asInt() != 1))
    return SocketReply::failure(kBadRequest, "no power type");
  if (auto refused = accessRefusal(call)) return *refused;
  ZoneBoss& z = zoneOf(call);
  const std::int64_t role = call.player.roleId();
  // The limit is per role, and the count is kept with the zone's boss state, not in the player.
  if (z.powerCounts[role] >= worldParInt(call, "bosswaraddtimes")) return SocketReply::failure(kLimit, "鼓舞次数已满");
  const int itemId = worldParInt(call, "bosswaradditem");
  Json::Value data(Json::objectValue);
  if (type.asInt() == 0) {
    const int price = worldParInt(call, "bosswaraddprice");
    if (call.player.roleInt("coin") < price) return SocketReply::failure(kNoGems, "钻石不足");
    call.delta.addRole("coin", -price);
  } else {
    const int need = worldParInt(call, "bosswaradditemnumber");
    auto& items = call.player.keyed["item"];
    // Takes the first stack of the item, and that stack alone must cover the need; other stacks
    // are not added to it.
    auto stack = std::find_if(items.begin(), items.end(),
                              [&](const auto& e) { return TableRows::intOf(e.second, "itemId", 0) == itemId; });
    if (stack == items.end() || TableRows::intOf(stack->second, "itemNum", 0) < need)
      return SocketReply::failure(kNotFound, "道具不足");
    Json::Value element = stack->second;
    // Works on a copy, and the delta makes the change: 5 minus 2 is written back as 3, while 2
    // minus 2 leaves 0 and removes the stack.
    element["itemNum"] = TableRows::intOf(element, "itemNum", 0) - need;
    if (element["itemNum"].asInt() > 0)
      call.delta.upsert("item", element);
    else
      call.delta.remove("item", stack->first);
  }
  ++z.powerCounts[role];
  // The count belongs to the shared zone state and the payment to the player, so each is marked
  // for itself: save covers the first and markDirty the second.
  save(call);
  call.world.markDirty(role);
  // Counted after the payment and over all stacks of the item, so the reply shows what the role
  // still has whichever way it paid.
  int left = 0;
  for (const auto& [key, element] : call.player.keyed["item"])
    if (TableRows::intOf(element, "itemId", 0) == itemId) left += TableRows::intOf(element, "itemNum", 0);
  data["power_count"] = z.powerCounts[role];
  data["coin"] = Json::Int64(call.player.roleInt("coin"));
  data["gold"] = Json::Int64(call.player.roleInt("gold"));
  data["item_num"] = left;
  return SocketReply::ok(data);
}

}  // namespace devserver::rules
