#pragma once

#include <string>
#include <vector>

#include <json/forwards.h>

// One row of the hero combat-power ranking: a hero, its owner and up to six equipment pieces.
class CombatRankHeroInfo {
 public:
  static constexpr std::size_t kMaxEquips = 6;
  struct Equip {
    int equipId = 0;
    int level = 0;
  };

  // Members the object lacks keep their values.
  void loadFromJson(const Json::Value& json);

  int roleId = 0;
  std::string roleName;
  int roleLevel = 0;
  int fightValue = 0;
  int rank = 0;
  int skinId = 0;
  int cardLevel = 0;
  int cardRarity = 0;
  std::vector<Equip> equips;
};
