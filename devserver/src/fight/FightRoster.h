#pragma once

#include "devserver/PlayerState.h"
#include "devserver/src/fight/FightTables.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace devserver::fight {

// One hero or NPC as a battle script names it, with what the builder needs to make it act.
struct FightUnit {
  int pos = 0;  // site 1-12
  int dir = 0;  // 0 near side, 1 far side
  int id = 0;
  int hp = 0;
  int maxHp = 0;
  int skinId = 0;
  std::string skinName, animationName, fate;
  int attack = 1;           // base damage of a normal attack
  int normalSkill = 0;      // "skill01ID"
  std::vector<int> skills;  // other skills with a skill row
  int fateSkillId = 0;      // "effect" of an active fate skill (type 3), 0 without one
  int fateSkill = 0;        // the skill of that fate's slot
  int speed = 100;          // ticks between two actions

  // The role entry ("fightRole" element, or the keys of a reinforcement).
  Json::Value entry() const;
};

// Turns a role's sites or a formation row into units; everything named has its row in the tables and only
// plain names.
class FightRoster {
 public:
  // Added to the skin row's name, so tail(5) of a script's skin name is the icon and eye name.
  static constexpr const char* kSkinPrefix = "skin_";

  explicit FightRoster(const FightTables& tables) : _tables(tables) {}

  // The heroes of a role's main sites 1-6 (near side) or moved to sites 7-12 (far side).
  bool fromRole(const PlayerState& role, bool farSide, std::vector<FightUnit>* out, std::string* error) const;
  // The support heroes of a role (sites 21-27), sites not yet placed (0).
  bool supportOf(const PlayerState& role, bool farSide, std::vector<FightUnit>* out, std::string* error) const;
  // The NPCs of a formation row on sites 7-12; the row's lead NPC ("skinID") as the one spare.
  bool fromFormation(int formationId, std::vector<FightUnit>* out, std::vector<FightUnit>* spare,
                     std::string* error) const;
  // NPCs by id on sites 7 onward (at most six), all of one level.
  bool fromNpcs(const std::vector<int>& npcIds, int level, std::vector<FightUnit>* out, std::string* error) const;

 private:
  // The heroes of the role's sites first to last; support heroes get site 0.
  bool heroesOn(const PlayerState& role, int first, int last, bool farSide, std::vector<FightUnit>* out,
                std::string* error) const;
  bool heroUnit(const PlayerState& role, const Json::Value& card, int pos, int dir, FightUnit* out,
                std::string* error) const;
  bool npcUnit(int npcId, int level, int pos, FightUnit* out, std::string* error) const;
  void addSkills(const Json::Value& row, FightUnit* unit) const;

  const FightTables& _tables;
};

}  // namespace devserver::fight
