#include "shop/MilepostScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* MilepostScene::scene() { return makePlaceholderScene(kSceneMilepost); }
