// The server's schema check of battle scripts: a built script passes, and each broken script of the table is
// refused naming where it breaks.
#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/fight/FightCheck.h"
#include "tests/devserver/fight/DemoFights.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace devserver::fight;
using devserver_test::DemoFights;

namespace {

// A script of the demo role against formation 10303 (sites 1-3 and 7-9) that opens with a buff step.
Json::Value baseScript() {
  // Shares its tables with the FightCheck of the tests, so the ids the builder picks are looked up
  // in the same rows.
  FightBuilder builder(DemoFights::get().tables());
  // Seeds are tried upward from 1, and a failed build simply moves on to the next. The loop ends
  // only by returning, so the request must stay one that some seed can satisfy.
  for (std::uint64_t seed = 1;; ++seed) {
    FightRequest r;
    r.seed = seed;
    r.nearRole = &DemoFights::get().demoRole();
    r.farFormation = 10303;
    r.outcome = FightOutcome::Win;
    r.actions = 12;
    std::string error;
    auto script = builder.build(r, &error);
    // The script pointer is tested before it is read. Record 0 is the order bar, so an opening
    // buff (kind 4) sits in record 1; the case that puts an order update before the buff relies on
    // finding it there.
    if (script && (*script)["value"][1][0]["event"].asInt() == 4) return *script;
  }
}

// The first action record's step.
Json::Value& firstAction(Json::Value& s) {
  // Hands back a reference into s, so what a case assigns through it changes the script itself.
  for (auto& record : s["value"]) {
    if (record[0]["event"].asInt() == 2) return record[0];
  }
  // Without an action record the order bar's step is returned, and a case would then edit record 0
  // instead of an action.
  return s["value"][0][0];
}

// A record is a list of steps; this wraps a single step in such a list.
Json::Value record(Json::Value step) {
  Json::Value r(Json::arrayValue);
  r.append(step);
  return r;
}

// A new last record holding a step of the kind.
Json::Value& appendStep(Json::Value& s, int event) {
  // The step carries only its kind. The returned reference points at the copy inside s, so a case
  // can add further fields after the append.
  Json::Value step(Json::objectValue);
  step["event"] = event;
  return s["value"].append(record(step))[0];
}

// Rebuilds the list with the new record ahead of the element at that index: inserting X at 1 into
// [A, B] gives [A, X, B]. The index must be below the size, since at the size or past it nothing
// is inserted.
void insertRecord(Json::Value& value, Json::ArrayIndex at, const Json::Value& step) {
  Json::Value out(Json::arrayValue);
  for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
    if (i == at) out.append(record(step));
    out.append(value[i]);
  }
  // Assigned last because step may itself lie inside value, as when a case repeats the step of
  // record 0; it has to stay readable during the loop.
  value = out;
}

}  // namespace

// The table below rests on this: if the unbroken script had problems of its own, a refusal there
// would not show that the case's fault was found.
TEST(FightCheck, ABuiltScriptPasses) {
  EXPECT_TRUE(FightCheck(DemoFights::get().tables()).problems(baseScript()).empty());
}

// Each case breaks its own copy of one valid script, and at least one reported problem must
// contain the expected text.
TEST(FightCheck, RefusesEachBrokenScriptWhereItBreaks) {
  struct Case {
    // Used only in failure messages, to tell which case failed.
    const char* fault;
    std::function<void(Json::Value&)> breakIt;
    // A piece of the expected message rather than all of it, so "isWin: 7 is outside" matches
    // whatever range the message goes on to give.
    const char* where;
  } cases[] = {
      {"isWin as text", [](Json::Value& s) { s["isWin"] = "1"; }, "isWin: not an integer"},
      {"isWin out of range", [](Json::Value& s) { s["isWin"] = 7; }, "isWin: 7 is outside"},
      {"a name without a level", [](Json::Value& s) { s["roleName"] = "Demo"; }, "come together"},
      {"a name that is not plain", [](Json::Value& s) { s["roleName"] = "De mo", s["roleLv"] = 3; },
       "roleName: not a plain name"},
      {"a site past 12", [](Json::Value& s) { s["fightRole"][0]["pos"] = 13; }, "fightRole[0].pos"},
      {"two heroes on a site", [](Json::Value& s) { s["fightRole"][1]["pos"] = s["fightRole"][0]["pos"]; },
       "already holds a hero"},
      {"a side flag of 2", [](Json::Value& s) { s["fightRole"][0]["dir"] = 2; }, "fightRole[0].dir"},
      {"a hero without its rows", [](Json::Value& s) { s["fightRole"][0]["id"] = 599999; }, "no hero and fate row"},
      {"an id as text", [](Json::Value& s) { s["fightRole"][0]["id"] = "500112"; }, "fightRole[0].id: not an integer"},
      {"an NPC without its row", [](Json::Value& s) { s["fightRole"][3]["id"] = 619999; }, "no npc row"},
      {"a fate the hero's row lacks", [](Json::Value& s) { s["fightRole"][0]["fate"] = "1,9"; }, "\"9\" is no fate"},
      {"fates on an NPC", [](Json::Value& s) { s["fightRole"][3]["fate"] = "1"; }, "without a fate row"},
      {"a skin without its row", [](Json::Value& s) { s["fightRole"][0]["skinId"] = 123; }, "no skin row"},
      {"a skin name with a dash", [](Json::Value& s) { s["fightRole"][0]["skinName"] = "skin-ardan"; },
       "skinName: not a plain name"},
      {"a hero skin name too short", [](Json::Value& s) { s["fightRole"][0]["skinName"] = "ardan"; }, "shorter than 7"},
      {"a layout name with a path", [](Json::Value& s) { s["fightRole"][0]["animationName"] = "../Hero"; },
       "animationName: not a plain name"},
      {"record 0 missing a site",
       [](Json::Value& s) {
         // Drops the last entry of the order bar while "fightRole" stays as it was, so one
         // occupied site is left without an order. The removed entry goes to kept and is not used.
         Json::Value& list = s["value"][0][0]["targetRole"];
         Json::Value kept;
         list.removeIndex(list.size() - 1, &kept);
       },
       "has no order"},
      {"record 0 as an action", [](Json::Value& s) { s["value"][0][0]["event"] = 2; }, "record 0 is the order bar"},
      {"an opening buff after an order update",
       [](Json::Value& s) { insertRecord(s["value"], 1, s["value"][0][0]), s["value"][1][0]["event"] = 5; },
       "an opening buff not directly after record 0"},
      {"21 hits", [](Json::Value& s) { firstAction(s)["actNum"] = 21; }, "actNum: 21 is outside"},
      {"0 hits", [](Json::Value& s) { firstAction(s)["actNum"] = 0; }, "actNum: 0 is outside"},
      {"a skill without its row", [](Json::Value& s) { firstAction(s)["skillId"] = 9999; }, "no skill row"},
      {"a buff without its row", [](Json::Value& s) { firstAction(s)["targetRole"][0]["afterAddBuff"][0] = 777; },
       "not a buff with a row"},
      {"an actor on an empty site", [](Json::Value& s) { firstAction(s)["roleIndex"] = 5; }, "site 5 is empty"},
      {"a target site 0", [](Json::Value& s) { firstAction(s)["targetRole"][0]["targetRoleIndex"] = 0; },
       "targetRoleIndex: 0 is outside"},
      {"HP as text", [](Json::Value& s) { firstAction(s)["targetRole"][0]["curHP"] = "10"; }, "curHP: not an integer"},
      {"a critical flag as a number", [](Json::Value& s) { firstAction(s)["targetRole"][0]["nOC"] = 1; },
       "nOC: not a flag"},
      {"a fate skill the hero has not",
       [](Json::Value& s) { firstAction(s)["roleIndex"] = 1, firstAction(s)["fateSkillId"] = 2; },
       "no active fate skill"},
      {"a fate skill of a hero whose id is text",
       [](Json::Value& s) {
         // jsoncpp throws when asked for text such as "x" as an integer, so the fate skill lookup
         // has to cope with the bad id and still report its own problem.
         s["fightRole"][0]["id"] = "x";
         firstAction(s)["roleIndex"] = 1, firstAction(s)["fateSkillId"] = 2;
       },
       "no active fate skill"},
      {"a killer on an empty site", [](Json::Value& s) { firstAction(s)["lastKill"] = 1; }, "whoKill"},
      {"a story line without its row", [](Json::Value& s) { appendStep(s, 7)["dialogId"] = 999; }, "no dialog row"},
      {"an unknown step kind", [](Json::Value& s) { appendStep(s, 3); }, "3 is no step kind"},
      {"a reinforcement onto a held site",
       [](Json::Value& s) {
         // A copy of the first hero, so the event field is added to the new step and not to
         // "fightRole". It keeps the hero's site, which is what makes the two collide.
         Json::Value step = s["fightRole"][0];
         step["event"] = 6;
         s["value"].append(record(step));
       },
       "already holds a hero"},
      {"an order mark as text", [](Json::Value& s) { s["value"][0][0]["targetRole"][0]["cd"] = "5"; },
       "cd: not a number"},
      {"no records", [](Json::Value& s) { s["value"] = Json::Value(Json::arrayValue); }, "value: not a list"},
      {"four kill results",
       [](Json::Value& s) {
         Json::Value k(Json::objectValue);
         // Site 1 is held in the base script, so the entry names a real role, and four of them
         // exceed the limit of 3 by one.
         k["killFlag"] = 1, k["expMultiple"] = 0.5, k["fightPos"] = 1;
         s["killResult"] = Json::Value(Json::arrayValue);
         for (int i = 0; i < 4; ++i) s["killResult"].append(k);
       },
       "killResult: not a list of at most 3"},
      {"a kill result for no role",
       [](Json::Value& s) {
         Json::Value k(Json::objectValue);
         // Site 5 lies outside the held sites 1-3 and 7-9, while a single entry stays within the
         // list limit.
         k["killFlag"] = 1, k["expMultiple"] = 0.5, k["fightPos"] = 5;
         s["killResult"] = Json::Value(Json::arrayValue);
         s["killResult"].append(k);
       },
       "no \"fightRole\" entry has this site"},
      {"not an object", [](Json::Value& s) { s = Json::Value(Json::arrayValue); }, "script: not an object"},
  };
  // One checker serves all cases, so a call to problems must not carry findings over into the
  // next.
  FightCheck check(DemoFights::get().tables());
  const Json::Value base = baseScript();
  for (const auto& c : cases) {
    // A jsoncpp value copies deeply, so faults do not pile up from case to case and the seed
    // search runs once.
    Json::Value broken = base;
    c.breakIt(broken);
    auto problems = check.problems(broken);
    // Fatal on purpose: the message below reads problems.front(), which needs a non-empty list.
    ASSERT_FALSE(problems.empty()) << c.fault;
    bool named = false;
    // One fault may raise several problems in any order, so a match in any of them counts.
    for (const auto& p : problems) named = named || p.find(c.where) != std::string::npos;
    EXPECT_TRUE(named) << c.fault << ": " << problems.front();
  }
}
