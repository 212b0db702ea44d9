#pragma once

#include <string>
#include <vector>

#include <json/forwards.h>

// One row of the team combat-power ranking: the player and up to five heroes of the formation.
class CombatRankTeamInfo {
 public:
  static constexpr std::size_t kMaxHeroes = 5;
  struct Hero {
    int skinId = 0;
    int rarity = 0;
    int level = 0;
  };

  // Members the object lacks keep their values.
  void loadFromJson(const Json::Value& json);

  std::string roleName;
  int roleLevel = 0;
  int fightValue = 0;
  int rank = 0;
  std::vector<Hero> heroes;
};
