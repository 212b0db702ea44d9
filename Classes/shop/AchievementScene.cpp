#include "shop/AchievementScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* AchievementScene::scene() { return makePlaceholderScene(kSceneAchievement); }
