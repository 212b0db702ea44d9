#include "social/FriendCheckScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* FriendCheckScene::scene() { return makePlaceholderScene(kSceneFriendCheck); }
