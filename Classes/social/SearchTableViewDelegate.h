#pragma once

#include "social/SocialTableSource.h"

// The search tab: the window of at most five search results. A touch on a row does nothing; its buttons look
// or ask for friendship.
class SearchTableViewDelegate : public SocialTableSource {
 public:
  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
};
