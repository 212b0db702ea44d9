#pragma once

#include "devserver/src/fight/FightRandom.h"
#include "devserver/src/fight/FightRoster.h"
#include "devserver/src/fight/FightTables.h"

#include <json/value.h>

#include <set>
#include <vector>

namespace devserver::fight {

// Plays one battle forward and writes its steps: record 0, the opening buffs, then actions with order updates,
// buff steps, revives, at most one reinforcement and one story line between them. The winner's toughest hero
// never falls and the loser's last standing hero falls only to the final action, which fells all that stand.
class FightBattle {
 public:
  FightBattle(const FightTables& tables, FightRandom& random, int winnerDir);

  // A unit of the opening line-up, or one that may come as a reinforcement (site 0: any empty site of its side).
  void place(const FightUnit& unit);
  void spare(const FightUnit& unit);

  // Writes "fightRole", "value" and "killResult" into the script.
  void run(int actions, Json::Value& script);

 private:
  enum Life { kAlive = 1, kDead = 2, kSoul = 3 };

  struct Fighter {
    FightUnit unit;
    int hp = 0;
    Life life = kAlive;
    std::set<int> buffs;
    int kills = 0;
    long cd = 0;
    bool opening = true;
  };

  void push(Json::Value step);
  Json::Value orderBar() const;
  void openingBuffs();
  void action(bool final, int left);
  Json::Value hit(Fighter& actor, Fighter& target, bool final, int left, int* lethal);
  Json::Value heal(const Fighter& actor, Fighter& target);
  void revives();
  void buffStep();
  void reinforce();
  void story();
  Json::Value killResults() const;

  std::vector<Fighter*> side(int dir, bool soulsToo);
  int sideHp(int dir) const;
  Fighter* pick(std::vector<Fighter*>& from);
  int effectBuff();

  const FightTables& _tables;
  FightRandom& _random;
  int _winnerDir;
  std::vector<Fighter> _fighters;  // reserved up front: pointers into it stay valid
  std::vector<FightUnit> _spares;
  Fighter* _anchor = nullptr;
  std::vector<Fighter*> _pendingRevives;
  std::vector<int> _effectBuffs;
  bool _firstKill = false;
  long _clock = 0;
  Json::Value _value{Json::arrayValue};
};

}  // namespace devserver::fight
