#include "account/LoginScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* LoginScene::scene() { return makePlaceholderScene(kSceneLogin); }
