#include "shop/PayScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* PayScene::scene() { return makePlaceholderScene(kScenePay); }
