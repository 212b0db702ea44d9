/*
 * Makes the invite-friends screen as a placeholder scene under its own id.
 */
#include "modes/GAInviteFriendsLayer.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* GAInviteFriendsLayer::scene() { return makePlaceholderScene(kSceneGAInviteFriends); }
