/*
 * Three-way tile comparison behind operator<, which sets and maps rely on.
 */
#include "modes/explore/PvEMapLocation.h"

int PvEMapLocation::compare(const PvEMapLocation& other) const {
  if (x != other.x) return x < other.x ? -1 : 1;
  if (y != other.y) return y < other.y ? -1 : 1;
  return 0;
}
