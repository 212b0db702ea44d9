/*
 * Works out VIP standing on demand from the user, the world parameters and the VIP table, keeping
 * nothing between calls.
 */
#include "shop/VipProgress.h"

#include <algorithm>

#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"

VipProgress VipProgress::ofPlayer() {
  const User* user = User::Self();
  VipProgress p;
  p.level = user->vipLevel;
  // atMax comes from the parameter and hasNext from the table, so the two are independent: below
  // the maximum, the next level may still have no row.
  p.atMax = p.level >= WorldParPrototype::shared().maxviplv;
  p.nextLevel = p.level + 1;
  if (const VipPrototype* next = DBTableBase<VipPrototype, int>::findByID(p.nextLevel)) {
    p.hasNext = true;
    // With 1000 needed and 620 recharged this gives 380; with 500 needed it is held at 0.
    p.gemsToNext = std::max(0, next->recharge - user->totalCoin);
  }
  return p;
}

std::vector<VipPrototype> VipProgress::levelRows() {
  std::vector<VipPrototype> rows;
  for (const auto& [level, row] : DBTableBase<VipPrototype, int>::getDBTableInstance())
    if (level > 0) rows.push_back(row);
  return rows;  // the table is ordered by level
}
