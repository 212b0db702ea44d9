#pragma once

#include "social/SocialTableSource.h"

// The friends tab: the mutual friends in the friend list's order. Touching one opens its action popup.
class FriendTableViewDelegate : public SocialTableSource {
 public:
  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
};
