#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

#include <json/value.h>

namespace devserver::rules {

// The hero growth servlets: level-up by feeding other cards, and advance. Experience, level caps and costs use
// the client's own formulas and tables (card_exp.json, role_exp.json, card.json, card_evo.json and the zone's
// world parameters), so the server lands where the screens predict.
class CardRules {
 public:
  static constexpr int kMostFoodUnits = 12;

  // Where a hero ends after gaining experience: its level and the experience left on that level.
  struct Growth {
    int level = 0;
    int exp = 0;
  };

  // "UpgradeCardServlet" {"upgradeCards":[target, foods],"nums":[1, counts]}: the target's experience, level
  // and stats; the foods eaten (NPC cards lose "num" units); the gold. 4 for a card not owned, 1 for the
  // target among the foods or more than 12 units, 6 for a target at its level cap, 2 without the gold.
  static ServletReply upgrade(ServletCall& call);
  // "CompositeCardServlet" {"cards":[target, m1, m2],"item":0|1}: the target becomes its advanced form, the
  // material heroes are eaten, every slot sent as 0 costs the crystal item, "evoCoinCost" gold is spent.
  static ServletReply advance(ServletCall& call);

  // The experience one unit of `food` gives. `npcLevel` is the "npclv" of the role's level, -1 when the role
  // level has no row (souls and heroes then give nothing); an offer missing for a level counts 0.
  static int foodExp(const Json::Value& expTable, const Json::Value& food, int npcLevel, int cardLvPar);
  // The level loop: from (level, exp) with `added` more, up to `maxLevel`; a level without a need stops it.
  static Growth grow(const Json::Value& expTable, int rarity, int level, int exp, int added, int maxLevel);
  // The gold for `added` experience: ceil(added × arg ÷ 1000) in single precision, at least 1; 0 for none.
  static int upgradeCost(int added, double arg);
  // A hero's stats at a level from its card row: each base stat raised by its "lv_" factor per level above 1.
  static void applyStats(const Json::Value& row, int level, Json::Value& card);
};

}  // namespace devserver::rules
