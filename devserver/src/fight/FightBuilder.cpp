/*
 * Turns a request into a finished battle script, or into a refusal with its reason. The request is
 * checked first, the roster then makes units for both sides, and a FightBattle seeded from the
 * request plays them into the JSON object that already holds the outcome and opponent fields.
 * Nothing random happens before the units are known to be usable.
 */
#include "devserver/src/fight/FightBuilder.h"

#include "devserver/src/fight/FightBattle.h"
#include "devserver/src/fight/FightCheck.h"
#include "devserver/src/fight/FightRandom.h"
#include "devserver/src/fight/FightRoster.h"

#include <json/writer.h>

namespace devserver::fight {

namespace {

// Bounds for a length the seed chooses; a requested one may be as short as 1 or as long as
// kMaxActions.
constexpr int kShortest = 6;
constexpr int kLongestChosen = 36;

// The error pointer may be null when the caller doesn't want the reason.
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

}  // namespace

std::optional<Json::Value> FightBuilder::build(const FightRequest& request, std::string* error) const {
  std::string why;
  auto refuse = [&](const std::string& what) {
    fail(error, what);
    return std::optional<Json::Value>();
  };
  if (!request.nearRole) return refuse("no role for the near side");
  if (request.actions < 0 || request.actions > kMaxActions) {
    return refuse("a length of " + std::to_string(request.actions) + " actions is outside 1 to " +
                  std::to_string(kMaxActions));
  }
  if (request.opponentName && !FightCheck::isPlainName(*request.opponentName)) {
    return refuse("the opponent's name is not a plain name");
  }
  FightRoster roster(_tables);
  std::vector<FightUnit> nearUnits, farUnits, spares;
  if (!roster.fromRole(*request.nearRole, false, &nearUnits, &why) ||
      !roster.supportOf(*request.nearRole, false, &spares, &why)) {
    return refuse(why);
  }
  bool farRole = request.farRole != nullptr;
  // The far side comes from the first source given: a role, then NPCs, then the formation. NPCs
  // bring no spares. The && stops at the first failure, so why keeps that reason.
  bool farOk = farRole ? roster.fromRole(*request.farRole, true, &farUnits, &why) &&
                             roster.supportOf(*request.farRole, true, &spares, &why)
               : !request.farNpcs.empty() ? roster.fromNpcs(request.farNpcs, request.farNpcLevel, &farUnits, &why)
                                          : roster.fromFormation(request.farFormation, &farUnits, &spares, &why);
  if (!farOk) return refuse(why);
  // The battle can't run with an empty side: it needs an anchor for the winner and targets for
  // each action.
  if (nearUnits.empty()) return refuse("the role has no hero on sites 1 to 6");
  if (farUnits.empty()) return refuse(farRole ? "the opponent has no hero on sites 1 to 6" : "the formation is empty");

  FightRandom random(request.seed);
  // Drawn before the battle uses the generator, so fixing the length explicitly shifts the later
  // draws of the same seed.
  int actions = request.actions > 0 ? request.actions : random.range(kShortest, kLongestChosen);
  // Side 1 wins only on a Loss; Win and Tower both let the near side, 0, win and differ just in
  // "isWin".
  FightBattle battle(_tables, random, request.outcome == FightOutcome::Loss ? 1 : 0);
  for (const auto& u : nearUnits) battle.place(u);
  for (const auto& u : farUnits) battle.place(u);
  for (const auto& u : spares) battle.spare(u);

  Json::Value script(Json::objectValue);
  script["isWin"] = int(request.outcome);
  script["reason"] = request.reason;
  if (request.opponentName) {
    script["roleName"] = *request.opponentName;
    script["roleLv"] = request.opponentLevel;
  }
  battle.run(actions, script);
  return script;
}

std::string FightBuilder::text(const Json::Value& script) {
  Json::StreamWriterBuilder writer;
  // An empty indentation makes the writer put the whole script on one line.
  writer["indentation"] = "";
  return Json::writeString(writer, script);
}

}  // namespace devserver::fight
