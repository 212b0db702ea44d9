#include "shop/MonthlyCardScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* MonthlyCardScene::scene() { return makePlaceholderScene(kSceneMonthlyCard); }
