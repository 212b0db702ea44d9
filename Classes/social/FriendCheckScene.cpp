#include "social/FriendCheckScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* FriendCheckScene::scene() { return makePlaceholderScene(kSceneFriendCheck); }

void FriendCheckScene::setPlayerInfo(const std::string& name, int level) {
  s_name = name;
  s_level = level;
}
