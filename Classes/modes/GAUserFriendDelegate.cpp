/*
 * Passes on the owner's friend list by reference, so _owner must be set.
 */
#include "modes/GAUserFriendDelegate.h"

#include "modes/GAInviteFriendsLayer.h"

const std::vector<int>& GAUserFriendDelegate::indexes() const { return _owner->friendIndexes(); }
