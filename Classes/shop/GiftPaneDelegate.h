#pragma once

#include "shop/ItemPaneDelegate.h"

// The store's gifts pane: the shop rows seated 2000 to 2999.
class GiftPaneDelegate : public ItemPaneDelegate {
 public:
  // The scene is not retained: it owns this source.
  explicit GiftPaneDelegate(StoreScene* scene) : ItemPaneDelegate(scene, 2000, 2999) {}
};
