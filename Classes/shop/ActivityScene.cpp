#include "shop/ActivityScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* ActivityScene::scene() { return makePlaceholderScene(kSceneActivity); }
