#pragma once

#include <map>

#include "runtime/EBadgeType.h"
#include "runtime/GameEventListener.h"

// The red-dot counters, in memory only: new items raise the bag's, the hub clears it and sets the
// daily-quest one. A listener of the event bus, which owns it once added.
class BadgeManager : public GameEventListener {
 public:
  static BadgeManager* shared();

  void setBadgeNum(EBadgeType::Enum type, int n);
  void increaseBadge(EBadgeType::Enum type);
  // 0 for a kind never set.
  int getBadgeNum(EBadgeType::Enum type);
  // Every counter back to 0.
  void clear() { _counts.clear(); }

  // An item of the item table whose show type is neither 1 nor 4 raises the bag counter by one per event.
  void onGetItem(int itemId, int count, const char* reason) override;
  void onBuyItem(int itemId, int count, int price, int currency) override;

 private:
  BadgeManager() = default;
  void countItem(int itemId);

  std::map<EBadgeType::Enum, int> _counts;
};
