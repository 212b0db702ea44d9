/*
 * Keeps a count per badge type in a map, and turns item events into bag badges by looking the item
 * up in the item table.
 */
#include "runtime/BadgeManager.h"

#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"

BadgeManager* BadgeManager::shared() {
  static BadgeManager* manager = new BadgeManager();
  return manager;
}

void BadgeManager::setBadgeNum(EBadgeType::Enum type, int n) { _counts[type] = n; }

void BadgeManager::increaseBadge(EBadgeType::Enum type) { ++_counts[type]; }

// Reading a type that was never set inserts it with 0.
int BadgeManager::getBadgeNum(EBadgeType::Enum type) { return _counts[type]; }

void BadgeManager::onGetItem(int itemId, int, const char*) { countItem(itemId); }

void BadgeManager::onBuyItem(int itemId, int, int, int) { countItem(itemId); }

void BadgeManager::countItem(int itemId) {
  const ItemPrototype* item = DBTableBase<ItemPrototype, int>::findByID(itemId);
  // An id missing from the table counts nothing.
  if (item && item->showtype != 1 && item->showtype != 4) increaseBadge(EBadgeType::Bag);
}
