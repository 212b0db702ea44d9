// The battle-script builder: one seed, one script; every demo formation makes valid scripts whose last HPs agree
// with the outcome, and a seed set reaches every kind of step the replay reads.
#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/fight/FightCheck.h"
#include "tests/devserver/fight/DemoFights.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

using namespace devserver::fight;
using devserver_test::DemoFights;

namespace {

constexpr int kSeeds = 200;
// Used both as the number of test parameters and as the step through the formations; the two must
// stay equal, or formations would be skipped or run twice.
constexpr int kSlices = 10;
const FightOutcome kOutcomes[] = {FightOutcome::Win, FightOutcome::Loss, FightOutcome::Tower};

FightRequest formationFight(std::uint64_t seed, int formation) {
  FightRequest r;
  r.seed = seed;
  r.nearRole = &DemoFights::get().demoRole();
  r.farFormation = formation;
  // The outcome follows from the seed: 0 is a win, 1 a loss, 2 a tower win, 3 a win again. A run
  // of seeds therefore takes in all three.
  r.outcome = kOutcomes[seed % 3];
  r.reason = 2;
  return r;
}

// A failed build is reported here and gives an empty text, so callers can compare texts without
// checking for a script first.
std::string built(const FightRequest& request) {
  std::string error;
  auto script = FightBuilder(DemoFights::get().tables()).build(request, &error);
  EXPECT_TRUE(script) << error;
  return script ? FightBuilder::text(*script) : std::string();
}

}  // namespace

TEST(FightBuilder, OneSeedGivesOneTextAndOtherSeedsOthers) {
  std::set<std::string> texts;
  for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
    std::string first = built(formationFight(seed, 10303));
    EXPECT_EQ(first, built(formationFight(seed, 10303))) << seed;
    texts.insert(first);
  }
  // The set drops equal texts, so four entries mean that no two seeds gave the same script.
  EXPECT_EQ(texts.size(), 4u);
}

// Every demo formation, in ten slices that run side by side.
class EveryDemoFormation : public testing::TestWithParam<int> {};

TEST_P(EveryDemoFormation, MakesValidScriptsThatEndAsStated) {
  const auto& fights = DemoFights::get();
  FightBuilder builder(fights.tables());
  FightCheck check(fights.tables());
  auto formations = fights.tables().formationIds();
  // Guards against passing on an empty or shrunken table; with 40 formations each slice has at
  // least four to run.
  ASSERT_GE(formations.size(), 40u);
  // Slice 3 takes the formations at 3, 13, 23 and so on, so the ten slices together visit each
  // formation once.
  for (std::size_t i = GetParam(); i < formations.size(); i += kSlices) {
    int formation = formations[i];
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
      std::string error;
      auto script = builder.build(formationFight(seed, formation), &error);
      // The assertions end the slice at the first bad script, and the message names the formation
      // and seed needed to build it again.
      ASSERT_TRUE(script) << formation << " seed " << seed << ": " << error;
      auto problems = check.problems(*script);
      ASSERT_TRUE(problems.empty()) << formation << " seed " << seed << ": " << problems.front();
      auto outcome = DemoFights::outcomeProblems(*script);
      ASSERT_TRUE(outcome.empty()) << formation << " seed " << seed << ": " << outcome.front();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Slices, EveryDemoFormation, testing::Range(0, kSlices));

TEST(FightBuilder, ASeedSetCoversEveryKindTheReplayReads) {
  const auto& fights = DemoFights::get();
  FightBuilder builder(fights.tables());
  FightCheck check(fights.tables());
  std::vector<FightRequest> requests;
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    // Variant 0 is the demo role against formation 10303, and 1 the six-hero role against 900033.
    // Variants 2 and 3 also set a far role: the six heroes against themselves, then against the
    // demo role with a name and level. With 200 seeds this makes 800 requests.
    for (int variant = 0; variant < 4; ++variant) {
      FightRequest r = formationFight(seed, variant == 0 ? 10303 : 900033);
      r.nearRole = variant == 0 ? &fights.demoRole() : &fights.sixRole();
      if (variant >= 2) r.farRole = variant == 2 ? &fights.sixRole() : &fights.demoRole();
      if (variant == 3) r.opponentName = "Demo", r.opponentLevel = 5;
      requests.push_back(r);
    }
  }

  std::map<std::string, int> seen;
  // A miss adds 0 but still makes the entry, so what counts at the end is the number and not
  // whether the key is there.
  auto mark = [&](bool hit, const std::string& kind) { seen[kind] += hit ? 1 : 0; };
  for (const auto& request : requests) {
    std::string error;
    auto script = builder.build(request, &error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(check.problems(*script).empty()) << check.problems(*script).front();
    // The coverage counts only mean something for sound scripts, so each one has to pass both
    // checks before its steps are counted.
    ASSERT_TRUE(DemoFights::outcomeProblems(*script).empty());
    const Json::Value& s = *script;
    mark(s["isWin"].asInt() == 1, "isWin 1");
    mark(s["isWin"].asInt() == 0, "isWin 0");
    mark(s["isWin"].asInt() == 3, "isWin 3");
    mark(s.isMember("roleName") && s.isMember("roleLv"), "opponent name and level");
    // The sizes 0 to 3 each have a kind of their own; a longer list would count for none of them.
    for (int n = 0; n <= 3; ++n) mark(int(s["killResult"].size()) == n, "killResult x" + std::to_string(n));
    const Json::Value& value = s["value"];
    // True until the first action. A buff step (event 4) before that counts as an opening buff, a
    // later one under the buff step kinds, so the steps must be read in order.
    bool opening = true;
    std::map<int, int> normal;
    for (const auto& e : s["fightRole"]) {
      normal[e["pos"].asInt()] = e["id"].asInt();
      mark(e["skinId"].asInt() != 0, "role in a bought skin");
      mark(e["id"].asInt() >= 680001 && e["id"].asInt() <= 699999, "NPC with a hero skin");
    }
    for (Json::ArrayIndex i = 1; i < value.size(); ++i) {
      const Json::Value& step = value[i][0];
      int event = step["event"].asInt();
      if (event == 2) opening = false;
      if (event == 4 && opening) {
        mark(true, "opening buff");
        for (const auto& b : step["afterAddBuff"]) mark(b.asInt() == FightBuilder::kReviveBuff, "opening revive buff");
      }
      mark(event == 5, "order update");
      mark(event == 6, "reinforcement");
      mark(event == 7, "story line");
      if (event == 4 && !opening) {
        mark(step.isMember("afterRemoveBuff"), "buff step removal");
        mark(step.isMember("curHP"), "buff step curHP");
        // A missing member reads as null, and a null has no elements, so a step without targets
        // simply skips the loop.
        for (const auto& t : step["targetRole"]) mark(t.isMember("afterRemoveBuff"), "buff step target removal");
        for (const auto& b : step["afterRemoveBuff"]) {
          // A revive shows as one step that takes the revive buff away and leaves its owner with
          // HP above 0.
          mark(b.asInt() == FightBuilder::kReviveBuff && step["curHP"].asInt() > 0, "equipment revive");
        }
      }
      // All kinds below belong to actions, and the other events have been dealt with by now.
      if (event != 2) continue;
      int hits = step["actNum"].asInt();
      mark(hits >= 1 && hits <= 3, "actNum " + std::to_string(hits));
      mark(step.isMember("fateSkillId"), "fate skill");
      // On the actor itself a positive change is HP gained by its own action, which is the drain.
      mark(step["targetLastDamage"].asInt() > 0, "drain");
      mark(step.isMember("beforeAddBuff"), "actor buff");
      mark(step["targetRole"].size() > 1, "several targets");
      if (step.isMember("lastKill")) {
        // The leading space is part of the label, because it is joined to "firstkill" and to the
        // number to give names such as "lastKill 2 near".
        std::string side = step["whoKill"].asInt() <= 6 ? " near" : " far";
        mark(step["firstkill"].asBool(), "firstkill" + side);
        mark(true, "lastKill " + std::to_string(step["lastKill"].asInt()) + side);
      }
      for (const auto& t : step["targetRole"]) {
        // The sign tells the two apart: below 0 is damage, above 0 is healing, and 0 counts as
        // neither.
        int change = t["targetLastDamage"].asInt(), hp = t["curHP"].asInt();
        mark(change < 0, "damage");
        mark(change > 0, "healing");
        mark(t["nOC"].asBool(), "critical");
        mark(t["dodge"].asBool(), "dodge");
        mark(t.isMember("afterAddBuff"), "target buff");
        // Only damage that leaves exactly 0 is a death; -1 and -2 are counted as the two soul
        // kinds below.
        mark(change < 0 && hp == 0, "death");
        mark(hp == -1, "soul -1");
        mark(hp == -2, "soul -2");
      }
    }
  }
  // These names must match the ones passed to mark() letter for letter. A name that is marked but
  // not listed here is not required.
  std::vector<std::string> kinds = {"isWin 1",
                                    "isWin 0",
                                    "isWin 3",
                                    "opponent name and level",
                                    "killResult x0",
                                    "killResult x1",
                                    "killResult x2",
                                    "killResult x3",
                                    "role in a bought skin",
                                    "NPC with a hero skin",
                                    "opening buff",
                                    "opening revive buff",
                                    "order update",
                                    "reinforcement",
                                    "story line",
                                    "buff step removal",
                                    "buff step curHP",
                                    "buff step target removal",
                                    "equipment revive",
                                    "actNum 1",
                                    "actNum 2",
                                    "actNum 3",
                                    "fate skill",
                                    "drain",
                                    "actor buff",
                                    "several targets",
                                    "damage",
                                    "healing",
                                    "critical",
                                    "dodge",
                                    "target buff",
                                    "death",
                                    "soul -1",
                                    "soul -2",
                                    "firstkill near",
                                    "firstkill far"};
  // Adds twelve kinds, from "lastKill 1 near" to "lastKill 6 far".
  for (const char* side : {" near", " far"}) {
    for (int n = 1; n <= 6; ++n) kinds.push_back("lastKill " + std::to_string(n) + side);
  }
  // Looking up a name that was never marked makes an entry of 0, so a misspelt kind fails here too
  // instead of passing unnoticed.
  for (const auto& kind : kinds) EXPECT_GT(seen[kind], 0) << "never made: " << kind;
}

TEST(FightBuilder, RefusesWhatCannotMakeAScript) {
  const auto& fights = DemoFights::get();
  devserver::PlayerState empty;
  devserver::PlayerState rowless = fights.demoRole();
  // Changes a copy, because the demo role itself is shared by the other tests in the process.
  rowless.keyed["card"][1]["cardId"] = 123;  // no hero row
  struct Case {
    const char* what;
    std::function<void(FightRequest&)> change;
  } cases[] = {
      {"no near role", [](FightRequest& r) { r.nearRole = nullptr; }},
      {"no hero on the near sites", [&](FightRequest& r) { r.nearRole = &empty; }},
      {"no hero on the far sites", [&](FightRequest& r) { r.farRole = &empty; }},
      {"an unknown formation", [](FightRequest& r) { r.farFormation = 4242; }},
      {"a card without its row", [&](FightRequest& r) { r.nearRole = &rowless; }},
      {"a name that is not plain", [](FightRequest& r) { r.opponentName = "Bad name", r.opponentLevel = 3; }},
      {"too long", [](FightRequest& r) { r.actions = FightBuilder::kMaxActions + 1; }},
      {"a negative length", [](FightRequest& r) { r.actions = -1; }},
  };
  FightBuilder builder(fights.tables());
  for (const auto& c : cases) {
    // Each case starts from a fresh request that builds as it stands, since the formation test
    // runs seed 5 too. The one change is then what the builder refuses, and changes do not add up
    // from case to case.
    FightRequest r = formationFight(5, 10001);
    c.change(r);
    std::string error;
    EXPECT_FALSE(builder.build(r, &error)) << c.what;
    // A refusal must also give a reason, since callers print this text when a build fails.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(FightBuilder, ACampaignPointLeadsToItsFormationRow) {
  const auto& tables = DemoFights::get().tables();
  EXPECT_EQ(tables.formationOf(100, 1), 10001);
  EXPECT_EQ(tables.formationOf(101, 3), 10103);
  // The number is looked up and not merely put together: 100 and 9 would make 10009, but there is
  // no such row. An unknown point and an unknown first number both give 0.
  EXPECT_EQ(tables.formationOf(100, 9), 0);
  EXPECT_EQ(tables.formationOf(4242, 1), 0);
}
