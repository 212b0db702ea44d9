#include "social/FriendScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* FriendScene::scene() { return makePlaceholderScene(kSceneFriend); }
