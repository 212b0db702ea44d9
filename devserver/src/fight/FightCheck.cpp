/*
 * Checks a battle script by replaying it and lists what it finds as text with a path to the spot.
 * FightCheck::problems() gives each script a new ScriptWalk, which reads the line-up, then the
 * records in order, then the kill results. The order matters: the line-up and reinforcements fill
 * _sites, which later records are checked against. Most failures are noted and the walk goes on,
 * so one call can report many problems. Ids are looked up in the FightTables rows.
 */
#include "devserver/src/fight/FightCheck.h"

#include <map>
#include <set>
#include <sstream>

namespace devserver::fight {

namespace {

constexpr int kSites = 12;
constexpr int kMaxHits = 20;
constexpr Json::ArrayIndex kMaxKillResults = 3;
constexpr int kHeroFirst = 500000;
constexpr int kHeroLast = 599999;
constexpr int kSkinnedNpcFirst = 680001;
constexpr int kSkinnedNpcLast = 699999;
constexpr std::size_t kShortestSkinName = 7;

enum Event { kAction = 2, kBuff = 4, kOrder = 5, kReinforcement = 6, kStory = 7 };

bool isHero(int id) { return id >= kHeroFirst && id <= kHeroLast; }

// One pass over a script, collecting problems; knows which sites hold whom as the replay goes.
class ScriptWalk {
 public:
  ScriptWalk(const FightTables& tables, std::vector<std::string>& out) : _t(tables), _out(out) {}

  // A broken line-up doesn't end the walk, but with no sites filled the steps that name one are
  // reported too. Missing keys read as null through the const operator[], so they fail the type
  // checks without being added.
  void run(const Json::Value& s) {
    if (!s.isObject()) return problem("script", "not an object");
    intIn(s, "isWin", "", 0, 3);
    integer(s, "reason", "");
    bool name = s.isMember("roleName"), level = s.isMember("roleLv");
    if (name != level) problem("roleName", "\"roleName\" and \"roleLv\" come together");
    if (name) plain(s["roleName"], "roleName");
    if (level) integer(s, "roleLv", "");
    const Json::Value& roles = s["fightRole"];
    if (!roles.isArray() || roles.empty()) {
      problem("fightRole", "not a list of heroes");
    } else {
      for (Json::ArrayIndex i = 0; i < roles.size(); ++i) role(roles[i], "fightRole" + index(i));
      // Copied before the steps run, so that reinforcements joining _sites later don't count as
      // opening heroes.
      _opening = _sites;
    }
    steps(s["value"]);
    killResults(s);
  }

 private:
  static std::string index(Json::ArrayIndex i) { return "[" + std::to_string(i) + "]"; }

  void problem(const std::string& where, const std::string& what) { _out.push_back(where + ": " + what); }

  // Returns whether the value can be read, so callers can go on to asInt() without a second test.
  // An empty at stands for the top level of the script.
  bool integer(const Json::Value& o, const char* key, const std::string& at) {
    if (o[key].isInt()) return true;
    problem(at.empty() ? key : at + "." + key, "not an integer");
    return false;
  }

  bool intIn(const Json::Value& o, const char* key, const std::string& at, int lo, int hi) {
    if (!integer(o, key, at)) return false;
    int v = o[key].asInt();
    if (v >= lo && v <= hi) return true;
    problem(at.empty() ? key : at + "." + key,
            std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    return false;
  }

  // An absent key is fine; only one present with the wrong type is reported. The type test comes
  // in as a Json::Value member function.
  void optional(const Json::Value& o, const char* key, const std::string& at, bool (Json::Value::*is)() const,
                const char* kind) {
    if (o.isMember(key) && !(o[key].*is)()) problem(at + "." + key, std::string("not ") + kind);
  }

  void plain(const Json::Value& v, const std::string& at) {
    if (!v.isString() || !FightCheck::isPlainName(v.asString())) problem(at, "not a plain name");
  }

  // A site index that must hold a hero at this point of the replay.
  void held(const Json::Value& o, const char* key, const std::string& at) {
    if (!intIn(o, key, at, 1, kSites)) return;
    if (!_sites.count(o[key].asInt())) problem(at + "." + key, "site " + std::to_string(o[key].asInt()) + " is empty");
  }

  void buffs(const Json::Value& o, const char* key, const std::string& at) {
    if (!o.isMember(key)) return;
    const Json::Value& list = o[key];
    if (!list.isArray()) return problem(at + "." + key, "not a list of buffs");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      if (!list[i].isInt() || !FightTables::row(_t.buff, list[i].asInt())) {
        problem(at + "." + key + index(i), "not a buff with a row");
      }
    }
  }

  // The text is a comma-separated list of fate indexes, such as "1,4", and each must appear in the
  // hero's fate row. Empty text means no fates and passes for NPCs too.
  void fates(const Json::Value& e, int id, const std::string& at) {
    if (!e["fate"].isString()) return problem(at + ".fate", "not text");
    const std::string& text = e["fate"].asString();
    if (text.empty()) return;
    const Json::Value* row = isHero(id) ? FightTables::row(_t.fate, id) : nullptr;
    if (!row) return problem(at + ".fate", "fates on a role without a fate row");
    std::stringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ',')) {
      bool found = false;
      // Digits only and at most three of them, so std::stoi can neither throw nor overflow. An
      // empty entry, as in "1,,4", is reported.
      if (!entry.empty() && entry.size() <= 3 && entry.find_first_not_of("0123456789") == std::string::npos) {
        for (const auto& f : (*row)["fates"])
          found = found || (f["index"].isInt() && f["index"].asInt() == std::stoi(entry));
      }
      if (!found) problem(at + ".fate", "\"" + entry + "\" is no fate of " + std::to_string(id));
    }
  }

  // Checks one unit entry and seats it. Both the opening line-up and reinforcement steps come
  // through here, since a reinforcement is the same entry with an "event" added.
  void role(const Json::Value& e, const std::string& at) {
    if (!e.isObject()) return problem(at, "not an object");
    bool sited = intIn(e, "pos", at, 1, kSites);
    intIn(e, "dir", at, 0, 1);
    integer(e, "hp", at);
    intIn(e, "maxHp", at, 1, INT32_MAX);
    // Skin 0 stands for no skin row and is accepted; any other id needs one.
    if (integer(e, "skinId", at) && e["skinId"].asInt() != 0 && !FightTables::row(_t.skin, e["skinId"].asInt())) {
      problem(at + ".skinId", "no skin row");
    }
    plain(e["skinName"], at + ".skinName");
    plain(e["animationName"], at + ".animationName");
    int id = 0;
    if (integer(e, "id", at)) {
      id = e["id"].asInt();
      if (isHero(id) && (!FightTables::row(_t.card, id) || !FightTables::row(_t.fate, id))) {
        problem(at + ".id", std::to_string(id) + " has no hero and fate row");
      } else if (!isHero(id) && !FightTables::row(_t.npc, id)) {
        problem(at + ".id", std::to_string(id) + " has no npc row");
      }
      // The minimum name length applies to heroes and to NPCs in the skinned id range; other NPCs
      // may have shorter names.
      bool skinned = isHero(id) || (id >= kSkinnedNpcFirst && id <= kSkinnedNpcLast);
      if (skinned && e["skinName"].isString() && e["skinName"].asString().size() < kShortestSkinName) {
        problem(at + ".skinName", "shorter than 7 characters");
      }
    }
    fates(e, id, at);
    // Without a valid site there is nowhere to seat the entry, though its other fields have been
    // checked by now.
    if (!sited) return;
    int pos = e["pos"].asInt();
    // The first holder stays, so later steps are checked against it. FightBattle meets this by
    // never reusing a fallen fighter's site.
    if (_sites.count(pos)) return problem(at + ".pos", "site " + std::to_string(pos) + " already holds a hero");
    _sites[pos] = e;
  }

  // Record 0 must name each opening site. Later bars may leave some out, because FightBattle drops
  // the dead from them.
  void orderBar(const Json::Value& step, const std::string& at, bool opening) {
    const Json::Value& list = step["targetRole"];
    if (!list.isArray()) return problem(at + ".targetRole", "not a list");
    std::set<int> named;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      std::string here = at + ".targetRole" + index(i);
      if (!list[i].isObject()) {
        problem(here, "not an object");
        continue;
      }
      held(list[i], "targetRoleIndex", here);
      if (!list[i]["cd"].isNumeric()) problem(here + ".cd", "not a number");
      if (list[i]["targetRoleIndex"].isInt()) named.insert(list[i]["targetRoleIndex"].asInt());
    }
    if (!opening) return;
    for (const auto& [pos, e] : _opening) {
      if (!named.count(pos)) problem(at + ".targetRole", "site " + std::to_string(pos) + " has no order");
    }
  }

  // Buff steps may carry skill 0, while an action needs a skill that has a row.
  void skill(const Json::Value& step, const std::string& at, bool zeroAllowed) {
    if (!integer(step, "skillId", at)) return;
    int id = step["skillId"].asInt();
    if (!(zeroAllowed && id == 0) && !FightTables::row(_t.skill, id)) problem(at + ".skillId", "no skill row");
  }

  // "fateSkillId" must be the effect of an active fate skill of the acting hero.
  void fateSkill(const Json::Value& step, const std::string& at) {
    if (!step.isMember("fateSkillId")) return;
    if (!integer(step, "fateSkillId", at) || !step["roleIndex"].isInt()) return;
    auto actor = _sites.find(step["roleIndex"].asInt());
    // An unfilled acting site was already reported by held(), so it isn't reported twice.
    if (actor == _sites.end()) return;
    int id = actor->second["id"].isInt() ? actor->second["id"].asInt() : 0;
    const Json::Value* row = isHero(id) ? FightTables::row(_t.fate, id) : nullptr;
    std::string text = actor->second["fate"].isString() ? actor->second["fate"].asString() : std::string();
    std::stringstream in(text);
    std::string entry;
    bool found = false;
    // Walks the fates the hero brought into battle and accepts the id only if one of them has type
    // "3" and this id as its effect. The row stores both as text, hence the string comparison.
    // With no row the loop is skipped and the id is reported.
    while (row && std::getline(in, entry, ',')) {
      for (const auto& f : (*row)["fates"]) {
        if (!f["index"].isInt() || std::to_string(f["index"].asInt()) != entry) continue;
        found = found || (f["type"].isString() && f["type"].asString() == "3" && f["effect"].isString() &&
                          f["effect"].asString() == std::to_string(step["fateSkillId"].asInt()));
      }
    }
    if (!found) problem(at + ".fateSkillId", "no active fate skill of the acting hero");
  }

  // An action must have a target list, though an empty one passes; a buff step may leave it out.
  // Critical and dodge flags are checked only for actions, removed buffs only for buff steps.
  void targets(const Json::Value& step, const std::string& at, bool action) {
    if (!step.isMember("targetRole") && !action) return;
    const Json::Value& list = step["targetRole"];
    if (!list.isArray()) return problem(at + ".targetRole", "not a list");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      std::string here = at + ".targetRole" + index(i);
      const Json::Value& t = list[i];
      if (!t.isObject()) {
        problem(here, "not an object");
        continue;
      }
      held(t, "targetRoleIndex", here);
      integer(t, "targetLastDamage", here);
      integer(t, "curHP", here);
      integer(t, "maxHP", here);
      buffs(t, "afterAddBuff", here);
      if (action) {
        optional(t, "nOC", here, &Json::Value::isBool, "a flag");
        optional(t, "dodge", here, &Json::Value::isBool, "a flag");
      } else {
        buffs(t, "afterRemoveBuff", here);
      }
    }
  }

  void action(const Json::Value& step, const std::string& at) {
    held(step, "roleIndex", at);
    skill(step, at, false);
    if (step.isMember("actNum")) intIn(step, "actNum", at, 1, kMaxHits);
    integer(step, "curHP", at);
    integer(step, "maxHP", at);
    optional(step, "targetLastDamage", at, &Json::Value::isInt, "an integer");
    optional(step, "firstkill", at, &Json::Value::isBool, "a flag");
    buffs(step, "beforeAddBuff", at);
    fateSkill(step, at);
    // The count runs over the whole battle rather than this one action, so it can exceed the
    // number of targets; up to 144 is accepted.
    if (step.isMember("lastKill")) intIn(step, "lastKill", at, 1, kSites * kSites);
    // A step that announces a kill must also say which site made it.
    if (step.isMember("firstkill") || step.isMember("lastKill")) held(step, "whoKill", at);
    targets(step, at, true);
  }

  void buffStep(const Json::Value& step, const std::string& at) {
    held(step, "roleIndex", at);
    skill(step, at, true);
    // A buff step may carry its buffs on the step itself or on its targets, so both places are
    // checked.
    for (const char* key : {"beforeAddBuff", "afterAddBuff", "afterRemoveBuff"}) buffs(step, key, at);
    if (step.isMember("curHP")) integer(step, "curHP", at);
    integer(step, "maxHP", at);
    targets(step, at, false);
  }

  // Replays the records in order. One that isn't an array with a step object in front is reported
  // and skipped, and the rest are still checked.
  void steps(const Json::Value& value) {
    if (!value.isArray() || value.empty()) return problem("value", "not a list of records");
    int firstAction = -1;
    int openingBuffs = 0;
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
      std::string at = "value" + index(i) + "[0]";
      if (!value[i].isArray() || value[i].empty() || !value[i][0].isObject()) {
        problem("value" + index(i), "not a record holding a step object");
        continue;
      }
      const Json::Value& step = value[i][0];
      if (i == 0) {
        // Record 0 may leave "event" out, as FightBattle does, or give it as an order update.
        if (step.isMember("event") && !(step["event"].isInt() && step["event"].asInt() == kOrder)) {
          problem(at + ".event", "record 0 is the order bar");
        }
        orderBar(step, at, true);
        continue;
      }
      if (!integer(step, "event", at)) continue;
      int event = step["event"].asInt();
      if (event == kAction && firstAction < 0) firstAction = int(i);
      // Before the first action the nth buff must be record n. Buffs at 1 and 2 pass; with buffs
      // at 1 and 3 the second raises the count to 2, which differs from 3, and is reported. The
      // counter moves only while no action has been seen, so later buff steps are free to come
      // anywhere.
      if (event == kBuff && firstAction < 0 && int(i) != ++openingBuffs) {
        problem(at, "an opening buff not directly after record 0 and the buffs before it");
      }
      switch (event) {
        case kAction:
          action(step, at);
          break;
        case kBuff:
          buffStep(step, at);
          break;
        case kOrder:
          orderBar(step, at, false);
          break;
        case kReinforcement:
          // Seats the newcomer, so the records after this one may name its site.
          role(step, at);
          break;
        case kStory:
          if (integer(step, "dialogId", at) && !FightTables::row(_t.dialog, step["dialogId"].asInt())) {
            problem(at + ".dialogId", "no dialog row");
          }
          break;
        default:
          problem(at + ".event", std::to_string(event) + " is no step kind");
          break;
      }
    }
  }

  void killResults(const Json::Value& s) {
    // Kill results are optional, and an empty list passes as well.
    if (!s.isMember("killResult")) return;
    const Json::Value& list = s["killResult"];
    if (!list.isArray() || list.size() > kMaxKillResults) return problem("killResult", "not a list of at most 3");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      std::string at = "killResult" + index(i);
      if (!list[i].isObject()) {
        problem(at, "not an object");
        continue;
      }
      integer(list[i], "killFlag", at);
      if (!list[i]["expMultiple"].isNumeric()) problem(at + ".expMultiple", "not a number");
      // Compared with the opening line-up rather than _sites, so a reinforcement's site is
      // reported here.
      if (integer(list[i], "fightPos", at) && !_opening.count(list[i]["fightPos"].asInt())) {
        problem(at + ".fightPos", "no \"fightRole\" entry has this site");
      }
    }
  }

  const FightTables& _t;
  // Belongs to the caller and must outlive the walk, which only appends to it.
  std::vector<std::string>& _out;
  std::map<int, Json::Value> _sites;    // who holds each site so far
  std::map<int, Json::Value> _opening;  // the "fightRole" entries by site
};

}  // namespace

// Accepts ASCII letters, digits and underscores. Comparing ranges directly keeps the answer
// independent of the locale, and a space, a dot or any byte of a multi-byte character makes the
// name fail.
bool FightCheck::isPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// An empty result means that none of the checks found a problem. The walk is made anew for each
// call, so no sites carry over from one script to the next.
std::vector<std::string> FightCheck::problems(const Json::Value& script) const {
  std::vector<std::string> out;
  ScriptWalk(_tables, out).run(script);
  return out;
}

}  // namespace devserver::fight
