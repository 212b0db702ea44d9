#pragma once

#include <vector>

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class GAInviteFriendsLayer;

// The rows of one tab of the tower's borrow screen: one borrowable hero per row, the row tagged with its
// "index". The screen is not owned (it holds its data sources).
class GAFriendListDelegate : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kRowWidth = 550;
  static constexpr float kRowHeight = 130;

  void setOwner(GAInviteFriendsLayer* owner) { _owner = owner; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList*) override { return engine::Size(kRowWidth, kRowHeight); }
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

 protected:
  // The "index" values this tab lists, in order.
  virtual const std::vector<int>& indexes() const = 0;
  GAInviteFriendsLayer* _owner = nullptr;
};
