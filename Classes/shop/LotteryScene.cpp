#include "shop/LotteryScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* LotteryScene::scene() { return makePlaceholderScene(kSceneLottery); }
