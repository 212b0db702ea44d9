#include "social/FBInviteFriendsScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* FBInviteFriendsScene::scene() { return makePlaceholderScene(kSceneFBInviteFriends); }
