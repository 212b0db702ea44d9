/*
 * Decides whether a role may use a named feature and puts that test in front of request handlers.
 * Both guards return a wrapper that asks lockedTip on each call and runs the wrapped handler only
 * when no tip comes back. lockedTip stops at the first unmet condition; its map condition goes
 * through mapRefusal, whose own reason is dropped in favour of the entry's tip. The role is only
 * read, so a lock opens as soon as the role's state meets the entry.
 */
#include "devserver/src/rules/FunctionLocks.h"

#include "devserver/src/rules/StarRules.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace devserver::rules {

namespace {

constexpr int kPassed = 1;
constexpr int kFirstMap = 100;  // below it every map counts as passed, as the client has it

// A member of the wrong type counts as absent, as the client reads it.
bool intMember(const Json::Value& entry, const char* key, int& out) {
  // out is written only on success, so a caller must test the result before using the value.
  const Json::Value& v = entry[key];
  if (!v.isInt()) return false;
  out = v.asInt();
  return true;
}

bool passed(const PlayerState& role, int map) {
  // Map 99 passes without any record, while map 100 needs a "pve" record whose status is 1.
  if (map < kFirstMap) return true;
  auto pve = role.keyed.find("pve");
  if (pve == role.keyed.end()) return false;
  auto it = pve->second.find(map);
  return it != pve->second.end() && TableRows::intOf(it->second, "status", 0) == kPassed;
}

// Reported tutorials are "<name>,<group>": either part counts as done.
bool tutorialDone(const PlayerState& role, const std::string& name) {
  for (const std::string& entry : role.tutorials) {
    // A report of "intro,4" satisfies a limit of "intro" or of "4". Whole parts are compared, so
    // "int" does not match.
    std::stringstream parts(entry);
    std::string part;
    while (std::getline(parts, part, ','))
      if (part == name) return true;
  }
  return false;
}

int highestStarCondition(World& world, int region) {
  // A region without reward rows yields 0.
  int highest = 0;
  for (const Json::Value& row : world.table("starreward.json"))
    if (row.isObject() && TableRows::intOf(row, "regionid", 0) == region)
      highest = std::max(highest, TableRows::intOf(row, "condition", 0));
  return highest;
}

std::string tipOf(const Json::Value& entry) {
  // An entry without a usable text falls back to a general notice, so a refusal always carries a
  // reason.
  const Json::Value& tips = entry["tips"];
  return tips.isString() && !tips.asString().empty() ? tips.asString() : "功能尚未开放";
}

}  // namespace

// The checks run in a fixed order, row, previous map, level, and the first failure supplies the
// text. A "pre_level" of 0 means there is no previous map, and a level equal to "lvRule" is
// enough.
std::optional<std::string> FunctionLocks::mapRefusal(World& world, const PlayerState& role, int map) {
  const Json::Value& row = world.table("pve.json")[std::to_string(map)];
  if (!row.isObject()) return "没有这张地图";
  const int previous = TableRows::intOf(row, "pre_level", 0);
  if (previous != 0 && !passed(role, previous)) return "前置关卡未通过";
  const int level = TableRows::intOf(row, "lvRule", 0);
  if (role.roleInt("level") < level) return "需要等级" + std::to_string(level);
  return std::nullopt;
}

std::optional<std::string> FunctionLocks::lockedTip(World& world, const PlayerState& role, const std::string& name) {
  const Json::Value& table = world.functionLocks();
  // A missing table, like a name without an entry below, means no lock.
  if (!table.isObject()) return std::nullopt;
  const Json::Value& entry = table[name];
  if (!entry.isObject()) return std::nullopt;
  int value = 0;
  if (intMember(entry, "level_limit", value) && role.roleInt("level") < value) return tipOf(entry);
  // Values under 1 set no map condition. The result is used only as a yes or no.
  if (intMember(entry, "map_limit", value) && value >= 1 && mapRefusal(world, role, value)) return tipOf(entry);
  if (intMember(entry, "vip_limit", value) && role.roleInt("vipLevel") < value) return tipOf(entry);
  const Json::Value& tutorial = entry["tutorial_limit"];
  if (tutorial.isString() && !tutorialDone(role, tutorial.asString())) return tipOf(entry);
  // The star count must equal the region's highest condition: 29 against 30 keeps the feature
  // locked.
  if (intMember(entry, "star_map", value) &&
      StarRules::regionStars(world, role, value) != highestStarCondition(world, value))
    return tipOf(entry);
  return std::nullopt;
}

ServletHandler FunctionLocks::guard(std::string name, ServletHandler handler) {
  // The wrapper owns its name and handler, as it outlives this call. A call without a player goes
  // straight to the handler, because there is no role to test.
  return [name = std::move(name), handler = std::move(handler)](ServletCall& call) {
    if (call.player())
      if (auto tip = lockedTip(call.world(), *call.player(), name)) return ServletReply::error(kLocked, *tip);
    return handler(call);
  };
}

zone::ZoneSocketHandler FunctionLocks::guard(std::string name, zone::ZoneSocketHandler handler) {
  return [name = std::move(name), handler = std::move(handler)](zone::ZoneSocketCall& call) {
    // The socket call carries the player itself, not a pointer, so the lock test needs no null
    // check here.
    if (auto tip = lockedTip(call.world, call.player, name)) return SocketReply::failure(kLocked, *tip);
    return handler(call);
  };
}

}  // namespace devserver::rules
