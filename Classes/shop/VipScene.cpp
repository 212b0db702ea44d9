#include "shop/VipScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* VipScene::scene() { return makePlaceholderScene(kSceneVip); }
