#include "shop/StoreScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* StoreScene::scene() { return makePlaceholderScene(kSceneStore); }
