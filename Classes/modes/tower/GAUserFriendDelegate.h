#pragma once

#include "modes/tower/GAFriendListDelegate.h"

// The borrow screen's tab of the heroes of friends.
class GAUserFriendDelegate : public GAFriendListDelegate {
 protected:
  const std::vector<int>& indexes() const override;
};
