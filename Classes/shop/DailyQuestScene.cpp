#include "shop/DailyQuestScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* DailyQuestScene::scene() { return makePlaceholderScene(kSceneDailyQuest); }
