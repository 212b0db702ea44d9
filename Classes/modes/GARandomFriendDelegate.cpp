/*
 * Passes on the owner's stranger list by reference, so _owner must be set.
 */
#include "modes/GARandomFriendDelegate.h"

#include "modes/GAInviteFriendsLayer.h"

const std::vector<int>& GARandomFriendDelegate::indexes() const { return _owner->strangerIndexes(); }
