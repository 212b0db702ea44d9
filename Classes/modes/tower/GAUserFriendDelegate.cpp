/*
 * Supplies the list with the owner's friend indexes, by reference.
 */
#include "modes/tower/GAUserFriendDelegate.h"

#include "modes/tower/GAInviteFriendsLayer.h"

const std::vector<int>& GAUserFriendDelegate::indexes() const { return _owner->friendIndexes(); }
