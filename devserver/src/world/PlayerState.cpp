/*
 * Reads a player state from JSON, writes it back under the same member names and hands out ids for
 * new elements. fromJson runs readRole, readKeyed and readBookkeeping in turn and gives up at the
 * first wrong value, so a half-read state never reaches the caller. Missing members are filled
 * with defaults, which lets older or hand-written states load. The name tables here also steer
 * Delta, so one entry affects loading, saving and replies alike.
 */
#include "devserver/PlayerState.h"

#include <algorithm>
#include <utility>

namespace devserver {

namespace {

// The exact lengths of the flag arrays. A missing array is filled with this many zeros, but a
// stored one of another length is refused, so changing a length makes states saved before it fail
// to load.
constexpr int kDailyRewardFlags = 5;
constexpr int kOperatingRewardFlags = 8;

// Each keyed member with the integer field that tells its elements apart. Members keyed by "id"
// share one id counter, kept ahead by fromJson and checked by newUid; "limit" and "pve" carry keys
// of their own and take no part in it.
const std::vector<std::pair<std::string, std::string>> kKeyFields = {
    {"item", "id"},         {"recipeDebris", "id"}, {"equip", "id"}, {"card", "id"},
    {"limit", "limitType"}, {"pve", "pveId"},       {"skin", "id"},  {"roleNotices", "id"},
};

Json::Value zeros(int n) {
  Json::Value a(Json::arrayValue);
  for (int i = 0; i < n; ++i) a.append(0);
  return a;
}

// 0 means the key is not a flag array.
int flagCount(const std::string& key) {
  if (key == "dailyReward") return kDailyRewardFlags;
  if (key == "operatingReward") return kOperatingRewardFlags;
  return 0;
}

// Returns false so that a reader can report and leave in one statement. The caller may pass a null
// error when it wants no text.
bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool readRole(const Json::Value& given, Json::Value& role, std::string* error) {
  // Without a "role" the defaults below are not filled in; roleInt still answers 0 for the missing
  // keys.
  if (given.isNull()) return true;
  if (!given.isObject()) return fail(error, "\"role\" is not an object");
  // Copying the whole object first keeps members that roleKeys() does not list; they are neither
  // checked nor lost when the state is saved again.
  role = given;
  for (const auto& key : PlayerState::roleKeys()) {
    const Json::Value& v = given[key];
    int flags = flagCount(key);
    if (key == "roleName") {
      if (!v.isNull() && !v.isString()) return fail(error, "role \"roleName\" is not text");
      if (v.isNull()) role[key] = "";
    } else if (flags > 0) {
      if (v.isNull()) {
        role[key] = zeros(flags);
        continue;
      }
      if (!v.isArray() || int(v.size()) != flags)
        return fail(error, "role \"" + key + "\" is not " + std::to_string(flags) + " flags");
      for (const auto& f : v) {
        if (!f.isInt()) return fail(error, "role \"" + key + "\" holds a non-integer");
      }
    } else if (v.isNull()) {
      role[key] = 0;
    } else if (!v.isInt64()) {
      return fail(error, "role \"" + key + "\" is not an integer");
    }
  }
  return true;
}

bool readKeyed(const Json::Value& json, PlayerState& state, std::string* error) {
  for (const auto& [member, field] : kKeyFields) {
    // Creates the entry even when the JSON lacks the member, so a loaded state has all keyed
    // members and toJson writes the empty ones as empty arrays.
    auto& elements = state.keyed[member];
    const Json::Value& list = json[member];
    if (list.isNull()) continue;
    if (!list.isArray()) return fail(error, "\"" + member + "\" is not an array");
    for (const auto& e : list) {
      if (!e.isObject() || !e[field].isInt64())
        return fail(error, "an element of \"" + member + "\" has no integer \"" + field + "\"");
      Json::Value element = e;
      element.removeMember("modifyType");
      // emplace leaves an existing key alone and reports it, so two elements with id 7 fail the
      // load instead of one silently replacing the other.
      if (!elements.emplace(e[field].asInt64(), element).second) {
        return fail(error, "\"" + member + "\" repeats " + field + " " + std::to_string(e[field].asInt64()));
      }
    }
  }
  // Only the array type is checked for these lists; their elements are taken as they are, so code
  // that reads them tests each type itself, as Delta::keepBooks does.
  for (const auto& member : PlayerState::wholeMembers()) {
    const Json::Value& list = json[member];
    if (list.isNull()) {
      state.whole[member] = Json::Value(Json::arrayValue);
    } else if (!list.isArray()) {
      return fail(error, "\"" + member + "\" is not an array");
    } else {
      state.whole[member] = list;
    }
  }
  return true;
}

// Reads the members that are not sent through Delta. Each list follows one pattern: null counts as
// empty, since iterating a null value yields nothing, and another type or a wrong element fails
// the load.
bool readBookkeeping(const Json::Value& json, PlayerState& state, std::string* error) {
  const Json::Value& zone = json["zone"];
  if (!zone.isNull() && !zone.isInt()) return fail(error, "\"zone\" is not an integer");
  state.zone = zone.isInt() ? zone.asInt() : 0;
  const Json::Value& tutorials = json["tutorial"];
  if (!tutorials.isNull() && !tutorials.isArray()) return fail(error, "\"tutorial\" is not an array");
  for (const auto& t : tutorials) {
    if (!t.isString()) return fail(error, "\"tutorial\" holds a non-text");
    state.tutorials.push_back(t.asString());
  }
  const Json::Value& vip = json["vipTask"];
  if (!vip.isNull() && !vip.isArray()) return fail(error, "\"vipTask\" is not an array");
  for (const auto& t : vip) {
    if (!t.isObject() || !t["taskId"].isInt()) return fail(error, "a \"vipTask\" element has no integer \"taskId\"");
    // A repeated taskId is no error here: the last element wins, and the same holds for a repeated
    // role in "follows".
    state.vipTasks[t["taskId"].asInt()] = t;
  }
  const Json::Value& counts = json["questCounts"];
  if (!counts.isNull() && !counts.isObject()) return fail(error, "\"questCounts\" is not an object");
  for (const auto& name : counts.getMemberNames()) {
    // The name has to be 1 to 9 digits. The largest, 999999999, still fits an int, so std::stoi
    // below can neither throw nor meet a sign or a space.
    if (!counts[name].isInt() || name.find_first_not_of("0123456789") != std::string::npos || name.empty() ||
        name.size() > 9) {
      return fail(error, "\"questCounts\" has a bad entry");
    }
    state.questCounts[std::stoi(name)] = counts[name].asInt();
  }
  const Json::Value& follows = json["follows"];
  if (!follows.isNull() && !follows.isArray()) return fail(error, "\"follows\" is not an array");
  for (const auto& f : follows) {
    if (!f.isObject() || !f["role"].isInt64() || !f["mdate"].isInt64())
      return fail(error, "a \"follows\" element has no integer \"role\" and \"mdate\"");
    state.follows[f["role"].asInt64()] = f["mdate"].asInt64();
  }
  const Json::Value& claimed = json["questsClaimed"];
  if (!claimed.isNull() && !claimed.isArray()) return fail(error, "\"questsClaimed\" is not an array");
  for (const auto& id : claimed) {
    if (!id.isInt()) return fail(error, "\"questsClaimed\" holds a non-integer");
    state.questsClaimed.insert(id.asInt());
  }
  const Json::Value& giftCodes = json["giftCodes"];
  if (!giftCodes.isNull() && !giftCodes.isArray()) return fail(error, "\"giftCodes\" is not an array");
  for (const auto& code : giftCodes) {
    if (!code.isString()) return fail(error, "\"giftCodes\" holds a non-text");
    state.giftCodes.insert(code.asString());
  }
  const Json::Value& inviters = json["fbInviters"];
  if (!inviters.isNull() && !inviters.isArray()) return fail(error, "\"fbInviters\" is not an array");
  for (const auto& name : inviters) {
    if (!name.isString()) return fail(error, "\"fbInviters\" holds a non-text");
    state.fbInviters.push_back(name.asString());
  }
  const Json::Value& fbPrizes = json["fbPrizes"];
  if (!fbPrizes.isNull() && !fbPrizes.isArray()) return fail(error, "\"fbPrizes\" is not an array");
  for (const auto& tier : fbPrizes) {
    if (!tier.isInt()) return fail(error, "\"fbPrizes\" holds a non-integer");
    state.fbPrizes.insert(tier.asInt());
  }
  for (const char* key : {"resetDay", "nextUid"}) {
    if (!json[key].isNull() && !json[key].isInt64())
      return fail(error, std::string("\"") + key + "\" is not an integer");
  }
  if (!json["loginDropPending"].isNull() && !json["loginDropPending"].isBool()) {
    return fail(error, "\"loginDropPending\" is not a flag");
  }
  for (const char* key : {"tower", "walk"}) {
    if (!json[key].isNull() && !json[key].isObject())
      return fail(error, std::string("\"") + key + "\" is not an object");
  }
  // A missing "tower" or "walk" stays null, and toJson then leaves the member out instead of
  // writing null.
  state.tower = json["tower"];
  state.walk = json["walk"];
  state.resetDay = json["resetDay"].isInt64() ? json["resetDay"].asInt64() : 0;
  state.loginDropPending = json["loginDropPending"].isBool() && json["loginDropPending"].asBool();
  // Only a starting point: fromJson raises it past the ids already in use.
  state.nextUid = json["nextUid"].isInt64() ? json["nextUid"].asInt64() : 1;
  auto social = SocialState::fromJson(json["social"], error);
  if (!social) return false;
  state.social = std::move(*social);
  return true;
}

}  // namespace

// Built once from kKeyFields and in its order, so a member added there needs no second entry here.
const std::vector<std::string>& PlayerState::keyedMembers() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& kf : kKeyFields) n.push_back(kf.first);
    return n;
  }();
  return names;
}

const std::vector<std::string>& PlayerState::wholeMembers() {
  static const std::vector<std::string> names = {"gameNotices", "handbooks", "equipbooks"};
  return names;
}

// Empty for the whole members and for unknown names, which Delta uses to refuse element changes on
// them.
std::optional<std::string> PlayerState::keyField(const std::string& member) {
  for (const auto& [m, field] : kKeyFields) {
    if (m == member) return field;
  }
  return std::nullopt;
}

// The role members that loading checks and fills in. Apart from "roleName", which is text, and the
// keys flagCount knows, a key listed here must hold a 64-bit integer and starts at 0.
const std::vector<std::string>& PlayerState::roleKeys() {
  static const std::vector<std::string> keys = {
      "roleName",
      "roleId",
      "exp",
      "maxExp",
      "level",
      "control",
      "extControl",
      "gold",
      "coin",
      "totalCoin",
      "energy",
      "pkPoint",
      "arenaRank",
      "arenaCount",
      "arenaFightTime",
      "arenaRewardTime",
      "arenaRewardRank",
      "energyIncCount",
      "pkPointIncCount",
      "smallBoxNum",
      "bigBoxNum",
      "mapId",
      "orderId",
      "vipLevel",
      "totalCostCoin",
      "pveWin",
      "pveFail",
      "underbrushWin",
      "underbrushFail",
      "monthVipTime",
      "loginDay",
      "bossWarSceneId",
      "operatingReward",
      "dailyReward",
      "lastLogin",
      "taskScore",
      "fightValue",
      "limitTime",
  };
  return keys;
}

std::optional<PlayerState> PlayerState::fromJson(const Json::Value& json, std::string* error) {
  if (!json.isObject()) {
    fail(error, "not an object");
    return std::nullopt;
  }
  PlayerState state;
  if (!readRole(json["role"], state.role, error) || !readKeyed(json, state, error) ||
      !readBookkeeping(json, state, error)) {
    return std::nullopt;
  }
  // Moves nextUid past the highest id in use, whatever the JSON said. With a stored value of 12,
  // items up to 40 and cards up to 57, it becomes 58. The last entry of the ordered map has the
  // highest key, so no scan is needed.
  for (const auto& [member, field] : kKeyFields) {
    if (field != "id") continue;
    const auto& elements = state.keyed[member];
    if (!elements.empty()) state.nextUid = std::max(state.nextUid, elements.rbegin()->first + 1);
  }
  return state;
}

Json::Value PlayerState::toJson() const {
  Json::Value out(Json::objectValue);
  out["role"] = role;
  for (const auto& [member, elements] : keyed) {
    Json::Value list(Json::arrayValue);
    for (const auto& [key, element] : elements) list.append(element);
    out[member] = list;
  }
  for (const auto& [member, value] : whole) out[member] = value;
  out["zone"] = zone;
  Json::Value tutorial(Json::arrayValue);
  for (const auto& t : tutorials) tutorial.append(t);
  out["tutorial"] = tutorial;
  Json::Value vip(Json::arrayValue);
  for (const auto& [id, task] : vipTasks) vip.append(task);
  out["vipTask"] = vip;
  Json::Value counts(Json::objectValue);
  // JSON member names are text, so the quest id is written in digits and parsed again by
  // readBookkeeping. Only ids from 0 to 999999999 can be read back.
  for (const auto& [id, count] : questCounts) counts[std::to_string(id)] = count;
  out["questCounts"] = counts;
  Json::Value claimed(Json::arrayValue);
  for (int id : questsClaimed) claimed.append(id);
  out["questsClaimed"] = claimed;
  Json::Value codes(Json::arrayValue);
  for (const std::string& code : giftCodes) codes.append(code);
  out["giftCodes"] = codes;
  Json::Value invited(Json::arrayValue);
  for (const std::string& name : fbInviters) invited.append(name);
  out["fbInviters"] = invited;
  Json::Value tiers(Json::arrayValue);
  for (int tier : fbPrizes) tiers.append(tier);
  out["fbPrizes"] = tiers;
  out["resetDay"] = Json::Int64(resetDay);
  out["loginDropPending"] = loginDropPending;
  out["nextUid"] = Json::Int64(nextUid);
  Json::Value followed(Json::arrayValue);
  for (const auto& [target, mdate] : follows) {
    Json::Value f(Json::objectValue);
    f["role"] = Json::Int64(target);
    f["mdate"] = Json::Int64(mdate);
    followed.append(f);
  }
  out["follows"] = followed;
  if (!tower.isNull()) out["tower"] = tower;
  if (!walk.isNull()) out["walk"] = walk;
  out["social"] = social.toJson();
  return out;
}

std::int64_t PlayerState::roleId() const { return roleInt("roleId"); }

// A missing key and a value that is not an integer both read as 0, so callers cannot tell them
// from a stored 0.
std::int64_t PlayerState::roleInt(const std::string& key) const {
  const Json::Value& v = role[key];
  return v.isInt64() ? v.asInt64() : 0;
}

// Ids are unique across all members keyed by "id", not just within one. An element may have been
// stored under an id that did not come from here, so a taken one is skipped: with nextUid 58 and a
// card 58, the result is 59. The counter moves on with every try, which ends the recursion.
std::int64_t PlayerState::newUid() {
  std::int64_t id = nextUid++;
  for (const auto& [member, field] : kKeyFields) {
    if (field == "id" && keyed.count(member) && keyed.at(member).count(id)) return newUid();
  }
  return id;
}

}  // namespace devserver
