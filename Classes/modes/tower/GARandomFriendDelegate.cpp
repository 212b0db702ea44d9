/*
 * Supplies the list with the owner screen's stranger indexes, by reference.
 */
#include "modes/tower/GARandomFriendDelegate.h"

#include "modes/tower/GAInviteFriendsLayer.h"

const std::vector<int>& GARandomFriendDelegate::indexes() const { return _owner->strangerIndexes(); }
