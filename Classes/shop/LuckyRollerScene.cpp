#include "shop/LuckyRollerScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* LuckyRollerScene::scene() { return makePlaceholderScene(kSceneLuckyRoller); }
