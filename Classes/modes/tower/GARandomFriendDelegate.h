#pragma once

#include "modes/tower/GAFriendListDelegate.h"

// The borrow screen's tab of the heroes of other players.
class GARandomFriendDelegate : public GAFriendListDelegate {
 protected:
  const std::vector<int>& indexes() const override;
};
