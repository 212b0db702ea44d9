#pragma once

#include <optional>

#include <rapidjson/fwd.h>

#include "data/ERarity.h"

// A row of "card_exp.json": per rarity, the experience a card of this level needs for the next and the
// experience it gives as material.
class HeroExpPrototype {
 public:
  struct Level {
    int level;
    int left;  // experience left within that level
    int need;  // experience needed for the last level examined
  };

  // Null (logged) for a non-object.
  static std::optional<HeroExpPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  // -1 when the level has no row or the rarity is outside 1 to 5.
  static int getLevelUpExp(ERarity::Enum rarity, int level);
  static int getOfferExp(ERarity::Enum rarity, int level);
  // The level reached from level 1 with exp, going no further than maxLevel.
  static Level calculateLevel(ERarity::Enum rarity, int exp, int maxLevel);

  int id = 0;  // the level
  int greenEXP = 0;
  int blueEXP = 0;
  int purpleEXP = 0;
  int goldenEXP = 0;
  int specialEXP = 0;
  int greenofferEXP = 0;
  int blueofferEXP = 0;
  int purpleofferEXP = 0;
  int goldenofferEXP = 0;
  int specialofferEXP = 0;
};
