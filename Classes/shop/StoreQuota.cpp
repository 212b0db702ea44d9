/*
 * Works out a row's quota and its current unit price from the player's VIP row and limit counter.
 */
#include "shop/StoreQuota.h"

#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/VipPrototype.h"

int StoreQuota::quota(const StorePrototype& row) {
  const VipPrototype* vip = DBTableBase<VipPrototype, int>::findByID(User::Self()->vipLevel);
  if (!vip) return 1;
  auto entry = vip->saleLimit.find(row.limitteam);
  return entry == vip->saleLimit.end() ? 1 : entry->second;
}

int StoreQuota::bought(const StorePrototype& row) { return User::Self()->getLimits(row.limitteam); }

// With price 50, limitsaleadd 10 and 3 bought, the next unit costs 80.
int StoreQuota::unitPrice(const StorePrototype& row) { return row.price + bought(row) * row.limitsaleadd; }
