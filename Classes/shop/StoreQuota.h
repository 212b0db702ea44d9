#pragma once

#include "data/StorePrototype.h"

// The purchase quota of a shop row: the entry keyed by its limit team in the "saleLimit" of the player's VIP
// row (1 when either is missing), less what the player's limit counter of that team has counted today.
struct StoreQuota {
  static bool isLimited(const StorePrototype& row) { return row.limitteam != 0; }
  static int quota(const StorePrototype& row);
  static int bought(const StorePrototype& row);
  static int left(const StorePrototype& row) { return quota(row) - bought(row); }
  // The unit price now: the base price plus what each unit already bought added.
  static int unitPrice(const StorePrototype& row);
};
