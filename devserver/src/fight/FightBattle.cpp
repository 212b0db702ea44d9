/*
 * Plays one scripted battle to an outcome fixed in the constructor and records it as JSON. Units
 * are placed and spared first; run() then writes the line-up, record 0 and opening buffs, and
 * loops action() with revives, buff steps and order updates in between. The fighters' HP, life,
 * buffs and cd, together with _clock, are the state the steps change as they are written, so a
 * step's HP values reflect the steps before it. Results depend on the order of random draws:
 * adding, removing or moving one changes what a seed produces. An object plays one battle, because
 * run() moves _value out and resets nothing.
 */
#include "devserver/src/fight/FightBattle.h"

#include "devserver/src/fight/FightBuilder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace devserver::fight {

namespace {

constexpr int kSitesPerSide = 6;
constexpr int kMaxFighters = 2 * kSitesPerSide;
constexpr int kHeroFirst = 500000;
constexpr int kHeroLast = 599999;
constexpr int kMaxKillResults = 3;

enum Event { kAction = 2, kBuff = 4, kOrder = 5, kReinforcement = 6, kStory = 7 };

Json::Value list(int v) {
  Json::Value a(Json::arrayValue);
  a.append(v);
  return a;
}

int firstSite(int dir) { return dir == 0 ? 1 : kSitesPerSide + 1; }

}  // namespace

// The extra reserve keeps Fighter pointers such as _anchor valid when reinforce() appends during
// the battle. The revive buff stays out of _effectBuffs because hit() gives it its own meaning;
// only openingBuffs() hands it out.
FightBattle::FightBattle(const FightTables& tables, FightRandom& random, int winnerDir)
    : _tables(tables), _random(random), _winnerDir(winnerDir) {
  _fighters.reserve(kMaxFighters + 1);
  for (int id : FightTables::ids(tables.buff)) {
    const Json::Value* row = FightTables::row(tables.buff, id);
    if (id != FightBuilder::kReviveBuff && row && (*row)["buffeffect"].isString()) _effectBuffs.push_back(id);
  }
}

void FightBattle::place(const FightUnit& unit) {
  Fighter f;
  f.unit = unit;
  f.hp = unit.hp;
  // The first turn falls between 0 and the unit's speed, so units of equal speed don't all act
  // together.
  f.cd = _random.range(0, unit.speed);
  _fighters.push_back(f);
}

void FightBattle::spare(const FightUnit& unit) { _spares.push_back(unit); }

// A record is an array holding a single step object, the shape FightCheck reads as value[i][0].
void FightBattle::push(Json::Value step) {
  Json::Value record(Json::arrayValue);
  record.append(std::move(step));
  _value.append(std::move(record));
}

// Souls can act but can't be targeted, so callers pass true when choosing who acts and false when
// choosing targets. Fighters come back in placement order, which keeps later random picks
// repeatable.
std::vector<FightBattle::Fighter*> FightBattle::side(int dir, bool soulsToo) {
  std::vector<Fighter*> out;
  out.reserve(_fighters.size());
  for (auto& f : _fighters) {
    if (f.unit.dir == dir && (f.life == kAlive || (soulsToo && f.life == kSoul))) out.push_back(&f);
  }
  return out;
}

// Souls are left out: their HP is -1 or -2 and would lower the sum that hit() paces damage by.
int FightBattle::sideHp(int dir) const {
  int sum = 0;
  for (const auto& f : _fighters) {
    if (f.unit.dir == dir && f.life == kAlive) sum += f.hp;
  }
  return sum;
}

// Removes what it returns, so repeated picks from one list never give the same fighter twice. Null
// means the list has run out.
FightBattle::Fighter* FightBattle::pick(std::vector<Fighter*>& from) {
  if (from.empty()) return nullptr;
  int i = _random.below(int(from.size()));
  Fighter* f = from[i];
  from.erase(from.begin() + i);
  return f;
}

// 0 means the table offers no effect buff; callers test for it before using the id.
int FightBattle::effectBuff() {
  return _effectBuffs.empty() ? 0 : _effectBuffs[_random.below(int(_effectBuffs.size()))];
}

// Souls stay on the bar because they still act. The caller adds "event" for later updates, while
// record 0 goes without one. With _clock at 55 and a cd of 92 the entry shows 37.
Json::Value FightBattle::orderBar() const {
  Json::Value step(Json::objectValue);
  Json::Value& entries = step["targetRole"] = Json::Value(Json::arrayValue);
  for (const auto& f : _fighters) {
    if (f.life == kDead) continue;
    Json::Value e(Json::objectValue);
    e["targetRoleIndex"] = f.unit.pos;
    e["cd"] = Json::Int64(f.cd - _clock);
    entries.append(e);
  }
  return step;
}

void FightBattle::openingBuffs() {
  // At most one fighter gets the revive, and nothing adds it again later. Since hit() clears buffs
  // when it fells someone, a battle has at most one revive.
  if (FightTables::row(_tables.buff, FightBuilder::kReviveBuff) && _random.chance(45)) {
    Fighter& f = _fighters[_random.below(int(_fighters.size()))];
    Json::Value step(Json::objectValue);
    step["event"] = kBuff;
    step["roleIndex"] = f.unit.pos;
    step["skillId"] = f.unit.normalSkill;
    step["afterAddBuff"] = list(FightBuilder::kReviveBuff);
    step["maxHP"] = f.unit.maxHp;
    f.buffs.insert(FightBuilder::kReviveBuff);
    push(step);
  }
  int buff = effectBuff();
  if (buff != 0 && _random.chance(40)) {
    Fighter& caster = _fighters[_random.below(int(_fighters.size()))];
    Json::Value step(Json::objectValue);
    step["event"] = kBuff;
    step["roleIndex"] = caster.unit.pos;
    step["skillId"] = caster.unit.normalSkill;
    step["maxHP"] = caster.unit.maxHp;
    Json::Value& targets = step["targetRole"] = Json::Value(Json::arrayValue);
    for (Fighter* ally : side(caster.unit.dir, false)) {
      Json::Value t(Json::objectValue);
      t["targetRoleIndex"] = ally->unit.pos;
      t["afterAddBuff"] = list(buff);
      t["targetLastDamage"] = 0;
      t["curHP"] = ally->hp;
      t["maxHP"] = ally->unit.maxHp;
      ally->buffs.insert(buff);
      targets.append(t);
    }
    push(step);
  }
}

// Works out one blow, applies it to the target and returns its JSON entry. The protections for the
// anchor and the loser's last hero are applied after the critical doubling, so no roll gets past
// them. Callers pass only standing targets, and *lethal counts those felled, including the ones
// that become souls.
Json::Value FightBattle::hit(Fighter& actor, Fighter& target, bool final, int left, int* lethal) {
  // Paced by the side's HP: the loser's lasts about as many of the winner's actions as are left, the winner's
  // twice that.
  bool loser = target.unit.dir != _winnerDir;
  // With 12000 HP standing and 20 actions left, a loser's share is 12000 / 10 = 1200 and a
  // winner's is 12000 / 20 = 600. The inner max covers left / 2 being 0 when one action is left;
  // the outer one keeps a nearly spent side taking damage.
  int share = std::max(1, sideHp(target.unit.dir) / std::max(1, loser ? left / 2 : left));
  int percent = _random.range(50, 150);
  if (actor.life == kSoul) percent /= 2;  // a soul hits at half strength
  // Multiplied in 64 bits, since a share of 30000000 at 150 percent would already pass the int
  // range before the division.
  int damage = int(std::max<std::int64_t>(1, std::int64_t(share) * percent / 100));
  bool critical = _random.chance(15);
  bool dodge = !final && _random.chance(10);
  if (critical) damage *= 2;
  if (dodge) damage = 0;
  if (final) {
    // Exactly the remaining HP, whatever was rolled, so the last action leaves none of its targets
    // standing.
    damage = target.hp;
  } else {
    bool lastStanding = loser && side(target.unit.dir, false).size() == 1;
    // A protected target with 1 HP gets damage 0 here, which the next block reports as a dodge.
    if (&target == _anchor || lastStanding) damage = std::min(damage, target.hp - 1);
  }
  if (damage <= 0) {
    damage = 0;
    dodge = true;
    critical = false;
  }
  Json::Value t(Json::objectValue);
  t["targetRoleIndex"] = target.unit.pos;
  // Negative means HP lost; heals and drains use the same key with a positive number. The blow may
  // exceed what the target had left, and the HP is then reset below.
  t["targetLastDamage"] = -damage;
  t["maxHP"] = target.unit.maxHp;
  if (critical) t["nOC"] = true;
  if (dodge) t["dodge"] = true;
  target.hp -= damage;
  if (target.hp <= 0) {
    ++*lethal;
    bool hero = target.unit.id >= kHeroFirst && target.unit.id <= kHeroLast;
    // Read before the buffs are cleared, or the revive would be lost.
    bool revive = target.buffs.count(FightBuilder::kReviveBuff) > 0;
    target.buffs.clear();
    if (!final && (revive || (hero && _random.chance(35)))) {
      // A soul's HP is below zero, which keeps it apart from a dead fighter's 0. Without the
      // revive buff it remains a soul to the end; with it, revives() brings it back right after
      // this action.
      target.hp = -_random.range(1, 2);
      target.life = kSoul;
      if (revive) _pendingRevives.push_back(&target);
    } else {
      target.hp = 0;
      target.life = kDead;
    }
  } else if (!final && _random.chance(15)) {
    int buff = effectBuff();
    if (buff != 0) {
      t["afterAddBuff"] = list(buff);
      target.buffs.insert(buff);
    }
  }
  t["curHP"] = target.hp;
  return t;
}

// The target must be below full HP, since std::clamp needs an upper bound of at least 1; action()
// passes only fighters from its hurt list. An attack of 500 at 80 percent gives 400, cut to 250 if
// only 250 is missing.
Json::Value FightBattle::heal(const Fighter& actor, Fighter& target) {
  int amount = std::clamp(actor.unit.attack * _random.range(60, 100) / 100, 1, target.unit.maxHp - target.hp);
  target.hp += amount;
  Json::Value t(Json::objectValue);
  t["targetRoleIndex"] = target.unit.pos;
  t["targetLastDamage"] = amount;
  t["curHP"] = target.hp;
  t["maxHP"] = target.unit.maxHp;
  return t;
}

// Plays one turn: chooses the actor, the kind of action and the targets, then applies the effects
// on the actor itself. The final action is taken by a standing winner against all standing
// enemies, and the anchor guarantees that there is one.
void FightBattle::action(bool final, int left) {
  std::vector<Fighter*> ready = final ? side(_winnerDir, false) : side(0, true);
  if (!final) {
    for (Fighter* f : side(1, true)) ready.push_back(f);
  }
  // The next to act, or for the final blow the winner's best killer.
  Fighter* actor = *std::min_element(ready.begin(), ready.end(), [final](const Fighter* a, const Fighter* b) {
    if (final && a->kills != b->kills) return a->kills > b->kills;
    return a->cd != b->cd ? a->cd < b->cd : a->unit.pos < b->unit.pos;
  });
  // The earliest cd becomes the present time. An actor due at 55 with speed 30 and a draw of 7
  // acts next at 92.
  _clock = std::max(_clock, actor->cd);
  actor->cd = _clock + actor->unit.speed + _random.below(20);
  int enemyDir = 1 - actor->unit.dir;
  std::vector<Fighter*> enemies = side(enemyDir, false);
  std::vector<Fighter*> hurt;
  for (Fighter* ally : side(actor->unit.dir, false)) {
    if (ally->hp < ally->unit.maxHp) hurt.push_back(ally);
  }
  const auto& skills = actor->unit.skills;

  Json::Value step(Json::objectValue);
  step["event"] = kAction;
  step["roleIndex"] = actor->unit.pos;
  step["actNum"] = _random.range(1, 3);
  Json::Value& targets = step["targetRole"] = Json::Value(Json::arrayValue);
  int skill = actor->unit.normalSkill;
  int count = 1;
  // One roll covers the branches in turn, so a branch that is unavailable passes its share on. A
  // roll of 10 without a fate skill heals if an ally is hurt; with nobody hurt it becomes an
  // ordinary skill on 1 to 3 targets. From 50 up it is the normal skill on one target.
  int roll = _random.below(100);
  bool healing = false;
  if (final) {
    if (!skills.empty()) skill = skills[_random.below(int(skills.size()))];
    count = int(enemies.size());
  } else if (actor->unit.fateSkill != 0 && actor->life == kAlive && roll < 15) {
    skill = actor->unit.fateSkill;
    step["fateSkillId"] = actor->unit.fateSkillId;
    count = _random.range(1, 3);
  } else if (!skills.empty() && !hurt.empty() && roll < 27) {
    skill = skills[_random.below(int(skills.size()))];
    healing = true;
    count = _random.range(1, 2);
  } else if (!skills.empty() && roll < 50) {
    skill = skills[_random.below(int(skills.size()))];
    count = _random.range(1, 3);
  }
  step["skillId"] = skill;

  // Most actions go for the weakest, so heroes fall one by one over the battle rather than all at its end.
  bool focus = _random.chance(60);
  // A stable sort keeps placement order among equal HPs, so the same seed strikes the same
  // targets.
  std::stable_sort(enemies.begin(), enemies.end(), [](const Fighter* a, const Fighter* b) { return a->hp < b->hp; });
  int lethal = 0;
  int dealt = 0;
  for (int k = 0; k < count; ++k) {
    Fighter* target = nullptr;
    if (focus && !healing && !enemies.empty()) {
      target = enemies.front();
      enemies.erase(enemies.begin());
    } else {
      target = pick(healing ? hurt : enemies);
    }
    // The count may exceed the targets available; the action then simply has fewer entries.
    if (!target) break;
    if (healing) {
      targets.append(heal(*actor, *target));
      continue;
    }
    Json::Value t = hit(*actor, *target, final, left, &lethal);
    // The entry holds damage as a negative number, so subtracting it adds to the total that the
    // drain is taken from.
    dealt -= t["targetLastDamage"].asInt();
    targets.append(t);
  }
  // A soul is excluded: raising its negative HP would blur its state without making it stand.
  if (actor->life == kAlive && !healing && dealt > 0 && actor->hp < actor->unit.maxHp && _random.chance(20)) {
    int drain = std::min(actor->unit.maxHp - actor->hp, std::max(1, dealt / 3));
    actor->hp += drain;
    step["targetLastDamage"] = drain;
  }
  int buff = effectBuff();
  if (actor->life == kAlive && buff != 0 && _random.chance(10)) {
    step["beforeAddBuff"] = list(buff);
    actor->buffs.insert(buff);
  }
  // Written after the drain so that it includes the HP gained.
  step["curHP"] = actor->hp;
  step["maxHP"] = actor->unit.maxHp;
  if (lethal > 0) {
    // Kills add up over the battle: they choose who strikes the final blow and feed killResults().
    actor->kills += lethal;
    if (!_firstKill) step["firstkill"] = true;
    _firstKill = true;
    step["lastKill"] = actor->kills;
    step["whoKill"] = actor->unit.pos;
  }
  push(std::move(step));
}

// Runs between actions, so a fighter felled in one action is standing again before the next actor
// is chosen. Nothing is pending after the final action, since hit() grants no revive then.
void FightBattle::revives() {
  for (Fighter* f : _pendingRevives) {
    f->hp = std::max(1, f->unit.maxHp / 2);
    f->life = kAlive;
    Json::Value step(Json::objectValue);
    step["event"] = kBuff;
    step["roleIndex"] = f->unit.pos;
    step["skillId"] = f->unit.normalSkill;
    step["afterRemoveBuff"] = list(FightBuilder::kReviveBuff);
    step["curHP"] = f->hp;
    step["maxHP"] = f->unit.maxHp;
    push(step);
  }
  _pendingRevives.clear();
}

void FightBattle::buffStep() {
  // The equipment revive is taken off only by its revive.
  std::vector<Fighter*> holders;
  for (auto& f : _fighters) {
    bool lasting = std::any_of(f.buffs.begin(), f.buffs.end(), [](int b) { return b != FightBuilder::kReviveBuff; });
    if (f.life == kAlive && lasting) holders.push_back(&f);
  }
  Fighter* f = pick(holders);
  if (!f) return;
  Json::Value step(Json::objectValue);
  step["event"] = kBuff;
  step["roleIndex"] = f->unit.pos;
  step["skillId"] = f->unit.normalSkill;
  step["maxHP"] = f->unit.maxHp;
  // The holders were filtered on the same condition, so a match exists. The set is ordered, which
  // makes this the lowest such id.
  int held = *std::find_if(f->buffs.begin(), f->buffs.end(), [](int b) { return b != FightBuilder::kReviveBuff; });
  if (_random.chance(50)) {
    // A lasting effect wears off with a last tick, which never fells.
    f->hp -= std::min(f->hp - 1, std::max(1, f->unit.maxHp / 20));
    step["afterRemoveBuff"] = list(held);
    step["curHP"] = f->hp;
    f->buffs.erase(held);
    push(step);
    return;
  }
  Json::Value& targets = step["targetRole"] = Json::Value(Json::arrayValue);
  std::vector<Fighter*> allies = side(f->unit.dir, false);
  // Each ally drawn regains up to 4 percent of its maximum, 40 of 1000, or 0 at full HP. One that
  // carries the held buff loses it; any other may gain a random one. The holder itself can be
  // drawn.
  for (int k = _random.range(1, 2); k > 0; --k) {
    Fighter* ally = pick(allies);
    if (!ally) break;
    Json::Value t(Json::objectValue);
    t["targetRoleIndex"] = ally->unit.pos;
    int gain = std::min(ally->unit.maxHp - ally->hp, std::max(1, ally->unit.maxHp / 25));
    ally->hp += gain;
    t["targetLastDamage"] = gain;
    t["curHP"] = ally->hp;
    t["maxHP"] = ally->unit.maxHp;
    int buff = effectBuff();
    if (ally->buffs.count(held)) {
      t["afterRemoveBuff"] = list(held);
      ally->buffs.erase(held);
    } else if (buff != 0) {
      t["afterAddBuff"] = list(buff);
      ally->buffs.insert(buff);
    }
    targets.append(t);
  }
  push(step);
}

// Brings in one spare whose side has room, then writes a fresh order bar that includes it. Fallen
// fighters still count as holding their sites, so a side that opened with six never gets one.
void FightBattle::reinforce() {
  std::vector<int> choices;
  for (std::size_t i = 0; i < _spares.size(); ++i) {
    int dir = _spares[i].dir;
    int taken = 0;
    bool twice = false;
    for (const auto& f : _fighters) {
      if (f.unit.dir == dir) ++taken;
      // Ids at or above kHeroFirst that share all but their last two digits count as the same
      // hero: 500123 and 500145 both give 5001. A side doesn't field such a pair through a
      // reinforcement.
      twice = twice || (_spares[i].id >= kHeroFirst && f.unit.id / 100 == _spares[i].id / 100 && f.unit.dir == dir);
    }
    if (taken < kSitesPerSide && !twice) choices.push_back(int(i));
  }
  if (choices.empty()) return;
  FightUnit unit = _spares[choices[_random.below(int(choices.size()))]];
  std::vector<int> empty;
  for (int pos = firstSite(unit.dir); pos < firstSite(unit.dir) + kSitesPerSide; ++pos) {
    bool held = std::any_of(_fighters.begin(), _fighters.end(), [pos](const Fighter& f) { return f.unit.pos == pos; });
    if (!held) empty.push_back(pos);
  }
  unit.pos = empty[_random.below(int(empty.size()))];
  Fighter f;
  f.unit = unit;
  f.hp = unit.hp;
  // Counted from the present clock; a cd from 0 would put the newcomer ahead of everyone waiting.
  f.cd = _clock + _random.range(0, unit.speed);
  f.opening = false;
  _fighters.push_back(f);
  Json::Value step = unit.entry();
  step["event"] = kReinforcement;
  push(step);
  Json::Value order = orderBar();
  order["event"] = kOrder;
  push(order);
}

void FightBattle::story() {
  std::vector<int> dialogs = FightTables::ids(_tables.dialog);
  if (dialogs.empty()) return;
  Json::Value step(Json::objectValue);
  step["event"] = kStory;
  step["dialogId"] = dialogs[_random.below(int(dialogs.size()))];
  push(step);
}

// Lists the top killers of side 0 from the opening line-up. Reinforcements are left out because
// "fightPos" has to match a "fightRole" entry. Two kills give a multiple of 0.5; six give flag 5
// and multiple 1.0, as both are capped.
Json::Value FightBattle::killResults() const {
  std::vector<const Fighter*> killers;
  for (const auto& f : _fighters) {
    if (f.opening && f.unit.dir == 0 && f.kills > 0) killers.push_back(&f);
  }
  std::stable_sort(killers.begin(), killers.end(),
                   [](const Fighter* a, const Fighter* b) { return a->kills > b->kills; });
  Json::Value out(Json::arrayValue);
  for (std::size_t i = 0; i < killers.size() && i < std::size_t(kMaxKillResults); ++i) {
    Json::Value k(Json::objectValue);
    k["killFlag"] = std::min(killers[i]->kills, 5);
    k["expMultiple"] = 0.25 * std::min(killers[i]->kills, 4);
    k["fightPos"] = killers[i]->unit.pos;
    out.append(k);
  }
  return out;
}

// Needs at least one action and a placed unit on each side: the last pass is what fells the
// losers, and the winner's side must supply the anchor.
void FightBattle::run(int actions, Json::Value& script) {
  Json::Value& roles = script["fightRole"] = Json::Value(Json::arrayValue);
  for (auto& f : _fighters) {
    roles.append(f.unit.entry());
    // The strict comparison keeps the first of equals. A tougher reinforcement arriving later
    // doesn't take over the protection.
    if (f.unit.dir == _winnerDir && (!_anchor || f.unit.maxHp > _anchor->unit.maxHp)) _anchor = &f;
  }
  push(orderBar());
  openingBuffs();
  // Index 0 and the last index are excluded, so the newcomer arrives after the first action and
  // before the one preceding the final blow has passed. With 3 actions only index 1 remains.
  int reinforceAt = actions >= 3 && !_spares.empty() && _random.chance(35) ? _random.range(1, actions - 2) : -1;
  int storyAt = actions >= 2 && _random.chance(30) ? _random.range(1, actions - 1) : -1;
  for (int i = 0; i < actions; ++i) {
    if (i == reinforceAt) reinforce();
    if (i == storyAt) story();
    bool final = i == actions - 1;
    action(final, actions - i);
    if (final) break;
    revives();
    if (_random.chance(12)) buffStep();
    if (_random.chance(20)) {
      Json::Value order = orderBar();
      order["event"] = kOrder;
      push(order);
    }
  }
  script["value"] = std::move(_value);
  script["killResult"] = killResults();
}

}  // namespace devserver::fight
