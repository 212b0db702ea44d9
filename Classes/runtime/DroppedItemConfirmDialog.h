#pragma once

#include "data/GenericItem.h"
#include "runtime/ConfirmDialog.h"

// The confirm dialog of one dropped item ("CCBPublish/CCB/PickupItem2.ccbi"): icon with rarity frame, or the
// piece cell for a recipe piece, then name, count and description.
class DroppedItemConfirmDialog {
 public:
  // Not added or shown yet; null when the layout cannot be read.
  static ConfirmDialog* create(const GenericItem* item, int count);
};
