/*
 * Runs the tower on one JSON object per role, PlayerState::tower, which holds either a run
 * ("state" for the client plus "cards" linking its heroes to owned cards) or just an "idle" flag.
 * Entering or selecting heroes creates a run, fights pass its floors in order, the prize closes
 * the last floor, and a reset swaps the run for the flag. Handlers that need a run test for idle
 * before fetching it, since fetching creates one when none is stored. Run edits are made in place,
 * so each handler marks the role dirty itself.
 */
#include "devserver/src/rules/TowerRules.h"

#include "devserver/World.h"
#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/fight/FightTables.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/ZoneCharts.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNotFound = 4;
constexpr int kLocked = 6;
constexpr int kOwnHeroes = 5;
constexpr int kSites = 6;
constexpr int kTeams = 3;
constexpr int kNoGems = 3;
constexpr int kLimit = 7;
// This and kRevivalLimit are kinds of "limit" records, the keys under which uses are counted, and
// not maximum counts; kLimit above is a reply code.
constexpr int kResetLimit = 6;
constexpr int kRevivalLimit = 8;
constexpr int kInitPlaces = 13;
constexpr int kUnusedPlace = 5;  // the sixth main site, which the tower does not use

int worldParInt(zone::ZoneSocketCall& call, const char* key) {
  return ZoneCharts::worldParInt(call.world, call.session.zone, key);
}

int usedToday(zone::ZoneSocketCall& call, int kind) {
  auto& limits = call.player.keyed["limit"];
  auto it = limits.find(kind);
  return it == limits.end() ? 0 : TableRows::intOf(it->second, "count", 0);
}

void countUse(zone::ZoneSocketCall& call, int kind) {
  // The record is written whole with the raised count, so a kind that was never used starts at 1.
  Json::Value limit(Json::objectValue);
  limit["limitType"] = kind;
  limit["count"] = usedToday(call, kind) + 1;
  call.delta.upsert("limit", limit);
}

Json::Value okState(const Json::Value& run) {
  // Works on a copy, so the reply's status and error fields never end up in the stored run.
  Json::Value data = run;
  data["status"] = 1;
  data["errorCode"]["code"] = 0;
  data["errorCode"]["desc"] = "";
  return data;
}

// The first floor not yet passed; -1 when every floor is.
int currentFloor(const Json::Value& run) {
  // Floors are passed in order, so the first one with status 0 is the one to fight. Status 2, a
  // last floor whose box has been opened, counts as passed too.
  for (Json::ArrayIndex k = 0; k < run["towerMsg"].size(); ++k)
    if (TableRows::intOf(run["towerMsg"][k], "status", 0) == 0) return int(k);
  return -1;
}

// Indexes are unique across both lists, own heroes from 1 to 5 and lenders from 6 up, so one
// number is enough to find a hero. The pointer leads into the run, and changes made through it are
// kept.
Json::Value* heroByIndex(Json::Value& run, int index) {
  for (const char* list : {"formation", "friends"})
    for (Json::Value& hero : run[list])
      if (TableRows::intOf(hero, "index", 0) == index) return &hero;
  return nullptr;
}

}  // namespace

Json::Value& TowerRules::runOf(zone::ZoneSocketCall& call) {
  Json::Value& tower = call.player.tower;
  // An idle tower has no "state" and would get a fresh run below, undoing the reset. Callers
  // therefore check idle() first.
  if (tower.isObject() && tower["state"].isObject()) return tower["state"];
  // A first entry finds a run under way with the heroes of the role's formation.
  std::vector<const Json::Value*> heroes;
  for (const auto& [id, card] : call.player.keyed["card"]) {
    const int cardId = TableRows::intOf(card, "cardId", 0);
    const int site = TableRows::intOf(card, "fightPos", 0);
    // Six sites can yield six heroes, but a run takes only the first five collected.
    if (cardId >= 500000 && cardId <= 599999 && site >= 1 && site <= kSites) heroes.push_back(&card);
  }
  startRun(call, heroes);
  return tower["state"];
}

bool TowerRules::idle(const zone::ZoneSocketCall& call) {
  const Json::Value& tower = call.player.tower;
  // A role that has never entered has no flag and so is not idle, which lets its first entry
  // create a run. Starting a run replaces the whole object and thereby clears the flag.
  return tower.isObject() && tower["idle"].isBool() && tower["idle"].asBool();
}

void TowerRules::startRun(zone::ZoneSocketCall& call, const std::vector<const Json::Value*>& heroes) {
  Json::Value tower(Json::objectValue);
  tower["state"] = makeRun(call, heroes);
  // The link from hero index to owned card sits beside "state", not in it, so replies copied from
  // "state" do not carry it. It is what lets a later fight find the player's card again.
  tower["cards"] = Json::Value(Json::objectValue);
  for (std::size_t i = 0; i < heroes.size() && i < std::size_t(kOwnHeroes); ++i) {
    Json::Value& own = tower["cards"][std::to_string(i + 1)];
    own["uid"] = (*heroes[i])["id"];
    own["cardId"] = TableRows::intOf(*heroes[i], "cardId", 0);
  }
  call.player.tower = tower;
  call.world.markDirty(call.player.roleId());
}

PlayerState TowerRules::placedSide(zone::ZoneSocketCall& call, const Json::Value& run, const std::vector<int>& placed) {
  // Builds a separate player state for the battle, so nothing set on its cards or skins reaches
  // the real role. The list has one entry per site, with 0 for an empty one: 0, 3, 0, 6, 0, 0 puts
  // hero 3 on site 2 and hero 6 on site 4.
  PlayerState side;
  side.role = call.player.role;
  side.keyed["skin"] = call.player.keyed["skin"];
  auto& cards = side.keyed["card"];
  const Json::Value& owned = call.player.tower["cards"];
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const int index = placed[k];
    if (index == 0) continue;
    const Json::Value* hero = nullptr;
    for (const char* list : {"formation", "friends"})
      for (const Json::Value& h : run[list])
        if (TableRows::intOf(h, "index", 0) == index) hero = &h;
    if (!hero) continue;
    Json::Value card(Json::objectValue);
    const Json::Value& own = owned[std::to_string(index)];
    // An own hero whose card the player still has fights with that card as it is now. Lenders, and
    // own heroes whose card is gone, get a card put together from the values stored in the run.
    if (index <= kOwnHeroes && own["uid"].isInt64() && call.player.keyed["card"].count(own["uid"].asInt64())) {
      card = call.player.keyed["card"][own["uid"].asInt64()];
    } else {
      // Made-up ids follow the hero index, so hero 6 becomes 1000006 and the built cards cannot
      // collide with each other.
      card["id"] = Json::Int64(1000000 + index);
      card["cardId"] = index <= kOwnHeroes ? TableRows::intOf(own, "cardId", 0) : TableRows::intOf(*hero, "cardId", 0);
      // Own heroes and lenders store the same facts under different keys, hence the choice by
      // index for level, rarity and skin.
      card["level"] = TableRows::intOf(*hero, index <= kOwnHeroes ? "level" : "cardLevel", 1);
      card["rarity"] = TableRows::intOf(*hero, index <= kOwnHeroes ? "rarity" : "cardRarity", 1);
      card["hp"] = TableRows::intOf(*hero, "maxHP", 1);
      const int skinId = TableRows::intOf(*hero, index <= kOwnHeroes ? "skinId" : "skin_id", 0);
      Json::Value skin(Json::objectValue);
      skin["id"] = Json::Int64(1000000 + index);
      skin["skinId"] = skinId;
      skin["status"] = 1;
      skin["cardId"] = TableRows::intOf(card, "cardId", 0) / 100;
      if (skinId != 0) side.keyed["skin"][skin["id"].asInt64()] = skin;
    }
    card["fightPos"] = int(k) + 1;
    // Health comes from the run and not from the card, so damage taken on earlier floors carries
    // over into this battle.
    card["curHp"] = TableRows::intOf(*hero, "curHP", 1);
    cards[card["id"].asInt64()] = card;
  }
  return side;
}

Json::Value TowerRules::makeRun(zone::ZoneSocketCall& call, const std::vector<const Json::Value*>& heroes) {
  Json::Value run(Json::objectValue);
  run["formation"] = Json::Value(Json::arrayValue);
  for (std::size_t i = 0; i < heroes.size() && i < std::size_t(kOwnHeroes); ++i) {
    const Json::Value& card = *heroes[i];
    Json::Value hero(Json::objectValue);
    hero["level"] = TableRows::intOf(card, "level", 1);
    // The last two digits of the card id are dropped before the offset is added: 500123 becomes
    // 500100, then 800101.
    hero["skinId"] = (TableRows::intOf(card, "cardId", 0) / 100) * 100 + 300001;
    hero["rarity"] = TableRows::intOf(card, "rarity", 1);
    hero["index"] = int(i) + 1;
    // The maximum is fixed when the run starts; fight costs and revivals both work from this
    // value.
    hero["maxHP"] = TableRows::intOf(card, "hp", 1);
    hero["curHP"] = hero["maxHP"];
    run["formation"].append(hero);
  }
  const Json::Value& rule = call.world.rule("tower");
  run["friends"] = Json::Value(Json::arrayValue);
  int index = kOwnHeroes + 1;
  for (const Json::Value& lender : rule["friends"]) {
    // The lender's whole row is copied, then given the fields that change during a run. Numbering
    // continues after the own heroes even when fewer than five were placed.
    Json::Value hero = lender;
    hero["index"] = index++;
    hero["curHP"] = hero["maxHP"];
    hero["useStatus"] = 0;
    run["friends"].append(hero);
  }
  const std::vector<int> teams = fight::FightTables::ids(call.world.table("towerformation.json"));
  run["towerMsg"] = Json::Value(Json::arrayValue);
  for (int k = 0; k < kFloors; ++k) {
    Json::Value floor(Json::objectValue);
    floor["status"] = 0;
    floor["score"] = 0;
    floor["curFriend"] = 0;
    floor["recoverhp"] = rule["recoverhp"].isNumeric() ? rule["recoverhp"].asDouble() : 0.1;
    // Each floor takes the next three teams and wraps at the end of the table. With ten teams, the
    // fifth floor (k = 4) has entry (12 + 2 - 1) % 10 = 3 as its team 2. An empty table gives 0
    // and avoids a modulo by zero.
    for (int n = 1; n <= kTeams; ++n)
      floor["team" + std::to_string(n)] = teams.empty() ? 0 : teams[std::size_t(k * kTeams + n - 1) % teams.size()];
    run["towerMsg"].append(floor);
  }
  return run;
}

SocketReply TowerRules::enter(zone::ZoneSocketCall& call) {
  if (idle(call)) return SocketReply::ok(idleState());
  return SocketReply::ok(okState(runOf(call)));
}

Json::Value TowerRules::idleState() {
  Json::Value data(Json::objectValue);
  data["status"] = 0;
  return data;
}

SocketReply TowerRules::init(zone::ZoneSocketCall& call) {
  const Json::Value& places = call.arg("formation");
  if (!places.isArray() || places.size() != Json::ArrayIndex(kInitPlaces))
    return SocketReply::failure(kBadRequest, "thirteen places");
  std::vector<const Json::Value*> main;
  std::set<int> types;
  for (int i = 0; i < kInitPlaces; ++i) {
    const Json::Value& place = places[Json::ArrayIndex(i)];
    if (!place.isInt64()) return SocketReply::failure(kBadRequest, "a place is not a card's number");
    const std::int64_t uid = place.asInt64();
    // The unused sixth place and missing auxiliary heroes (locked or empty sites) carry -1.
    if (uid == -1 && i >= kOwnHeroes) continue;
    // A -1 in this place has already been skipped above, so reaching this line means it holds
    // something else.
    if (i == kUnusedPlace) return SocketReply::failure(kBadRequest, "the sixth place is -1");
    auto& cards = call.player.keyed["card"];
    auto it = cards.find(uid);
    // A card the player does not own becomes id 0, which the range check below refuses together
    // with cards that are not heroes.
    const int cardId = it == cards.end() ? 0 : TableRows::intOf(it->second, "cardId", 0);
    if (cardId < 500000 || cardId > 599999) return SocketReply::failure(kNotFound, "not an own hero");
    // The type is the card id without its last two digits, so 500101 and 500102 clash. The set
    // spans main and auxiliary places alike.
    if (!types.insert(cardId / 100).second) return SocketReply::failure(kBadRequest, "a hero type twice");
    // Auxiliary heroes are checked but do not join the run. The pointers stay good because the
    // cards are not changed before the run is built.
    if (i < kOwnHeroes) main.push_back(&it->second);
  }
  // Reached only when all places are valid, so a refused selection leaves the current run or idle
  // state as it was.
  startRun(call, main);
  return SocketReply::ok(okState(call.player.tower["state"]));
}

SocketReply TowerRules::reset(zone::ZoneSocketCall& call) {
  const Json::Value* vip =
      TableRows::find(call.world.table("viprole.json"), int(call.player.roleInt("vipLevel")), "viplevel");
  // A VIP level without a table row allows no resets.
  if (usedToday(call, kResetLimit) >= (vip ? TableRows::intOf(*vip, "towercount", 0) : 0))
    return SocketReply::failure(kLimit, "no reset left today");
  countUse(call, kResetLimit);
  call.player.tower = Json::Value(Json::objectValue);
  call.player.tower["idle"] = true;
  call.world.markDirty(call.player.roleId());
  return SocketReply::ok(idleState());
}

SocketReply TowerRules::revival(zone::ZoneSocketCall& call) {
  if (!call.arg("floorId").isInt()) return SocketReply::failure(kBadRequest, "floorId");
  if (idle(call)) return SocketReply::failure(kLocked, "no run under way");
  Json::Value& run = runOf(call);
  // With two free revivals, the calls made at counts 0 and 1 cost nothing and the third is
  // charged. Paid ones are counted as well, and a player short of coins is refused before anything
  // changes.
  if (usedToday(call, kRevivalLimit) >= worldParInt(call, "towerrefreetimes")) {
    const int price = worldParInt(call, "towerreprice");
    if (call.player.roleInt("coin") < price) return SocketReply::failure(kNoGems, "钻石不足");
    call.delta.addRole("coin", -price);
  }
  countUse(call, kRevivalLimit);
  // Borrowed heroes are not healed.
  for (Json::Value& hero : run["formation"]) hero["curHP"] = hero["maxHP"];
  call.world.markDirty(call.player.roleId());
  return SocketReply::ok(okState(run));
}

SocketReply TowerRules::prize(zone::ZoneSocketCall& call) {
  if (idle(call)) return SocketReply::failure(kLocked, "no run under way");
  Json::Value& run = runOf(call);
  Json::Value& floors = run["towerMsg"];
  Json::Value& last = floors[floors.size() - 1];
  // The last floor's status goes from 0 (not passed) to 1 (box waiting) to 2 (opened), so a second
  // claim is refused here.
  if (TableRows::intOf(last, "status", 0) != 1) return SocketReply::failure(kLocked, "the box is not waiting");
  int stars = 0;
  // A floor's score is the number of the team beaten, 1 to 3, so fifteen passed floors total
  // between 15 and 45.
  for (const Json::Value& floor : floors) stars += TableRows::intOf(floor, "score", 0);
  // The golden threshold is tested first because a total that reaches it would normally meet the
  // silver one too.
  const char* box = stars >= worldParInt(call, "towergboxminstar")   ? "golden"
                    : stars >= worldParInt(call, "towersboxminstar") ? "silver"
                                                                     : "bronze";
  Rewards rewards(call.world, call.delta);
  rewards.grant(call.world.rule("tower")["boxes"][box]);
  // Set before the reply is copied from the run, so the client sees the box as opened.
  last["status"] = 2;
  call.world.markDirty(call.player.roleId());
  Json::Value data = okState(run);
  data["drop"] = rewards.drop();
  return SocketReply::ok(data);
}

SocketReply TowerRules::fight(zone::ZoneSocketCall& call) {
  const Json::Value& floorId = call.arg("floorId");
  const Json::Value& teamId = call.arg("teamId");
  const Json::Value& formation = call.arg("formation");
  if (!floorId.isInt() || !teamId.isInt() || !formation.isArray() || formation.size() != Json::ArrayIndex(kSites))
    return SocketReply::failure(kBadRequest, "floorId, teamId and six sites");
  if (idle(call)) return SocketReply::failure(kLocked, "no run under way");
  Json::Value& run = runOf(call);
  const int floor = currentFloor(run);
  // The client names the floor by its check point less one: floor k is check point k + 2.
  if (floor < 0 || floorId.asInt() != floor + 1) return SocketReply::failure(kLocked, "not the current floor");
  Json::Value& floorMsg = run["towerMsg"][Json::ArrayIndex(floor)];
  int teamNumber = 0;
  // If a short team table puts the same team on a floor twice, the higher number wins and becomes
  // the score.
  for (int n = 1; n <= kTeams; ++n)
    if (TableRows::intOf(floorMsg, ("team" + std::to_string(n)).c_str(), 0) == teamId.asInt()) teamNumber = n;
  const Json::Value* team = TableRows::find(call.world.table("towerformation.json"), teamId.asInt(), "iD");
  if (teamNumber == 0 || !team) return SocketReply::failure(kNotFound, "no such team on this floor");
  // Holds just the occupied sites, for the size check and the health cost; bySite keeps the zeros
  // because positions matter to the battle.
  std::vector<int> placed;
  std::vector<int> bySite;  // the index on each site, 0 for none
  std::set<int> seen;
  int borrowed = 0;
  for (const Json::Value& site : formation) {
    if (!site.isInt()) return SocketReply::failure(kBadRequest, "a site is not a number");
    const int index = site.asInt();
    bySite.push_back(index);
    if (index == 0) continue;
    Json::Value* hero = heroByIndex(run, index);
    // Inserting into the set doubles as the duplicate test. Heroes at 0 health are refused, so the
    // costs below apply to living ones.
    if (!hero || !seen.insert(index).second || TableRows::intOf(*hero, "curHP", 0) <= 0)
      return SocketReply::failure(kBadRequest, "a placed hero is unknown, twice or dead");
    if (index > kOwnHeroes) {
      if (borrowed != 0) return SocketReply::failure(kBadRequest, "one borrowed hero at most");
      borrowed = index;
    }
    placed.push_back(index);
  }
  // A team row without "cardnum" allows 0 heroes and so refuses every line-up.
  if (placed.empty() || int(placed.size()) > TableRows::intOf(*team, "cardnum", 0))
    return SocketReply::failure(kBadRequest, "more heroes than the team allows, or none");

  fight::FightTables tables = fight::FightTables::fromWorld(call.world);
  fight::FightRequest request;
  // The seed depends on role and floor alone: role 1000 on floor index 2 gets 17002, and trying
  // the floor again gives the same seed.
  request.seed = std::uint64_t(call.player.roleId()) * 17 + std::uint64_t(floor);
  // The request keeps a pointer to this object, so it has to stay alive until the build is done.
  const PlayerState side = placedSide(call, run, bySite);
  request.nearRole = &side;
  request.farFormation = TableRows::intOf(*team, "formation", 0);
  request.outcome = fight::FightOutcome::Tower;
  std::string why;
  std::optional<Json::Value> script = fight::FightBuilder(tables).build(request, &why);
  // A failed build returns before the run is touched, so the heroes keep their health and the
  // floor stays open.
  if (!script) return SocketReply::failure(kBadRequest, why);

  const double share = floorMsg["recoverhp"].isNumeric() ? floorMsg["recoverhp"].asDouble() : 0.1;
  for (int index : placed) {
    Json::Value& hero = *heroByIndex(run, index);
    const int maxHp = TableRows::intOf(hero, "maxHP", 1);
    // The cost is a share of maximum health, cut to a whole number, and never takes a hero below
    // 1. At 1055 maximum and a share of 0.1 it is 105, so a hero with 300 drops to 195 and one
    // with 80 is left with 1.
    hero["curHP"] = std::max(1, TableRows::intOf(hero, "curHP", 0) - int(maxHp * share));
  }
  // The floor passes as soon as a script exists; its content is not consulted here.
  floorMsg["status"] = 1;
  floorMsg["score"] = teamNumber;
  if (borrowed != 0) {
    floorMsg["curFriend"] = borrowed;
    (*heroByIndex(run, borrowed))["useStatus"] = 1;
  }
  Rewards rewards(call.world, call.delta);
  // Gold grows with the floor, from 100 on the first to 1500 on the fifteenth, whichever team was
  // chosen.
  rewards.gold(100 * (floor + 1));
  call.world.markDirty(call.player.roleId());
  Json::Value data(Json::objectValue);
  data["fightMsg"] = *script;
  data["drop"] = rewards.drop();
  return SocketReply::ok(data);
}

}  // namespace devserver::rules
