#include "account/SettingScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* SettingScene::scene() { return makePlaceholderScene(kSceneSetting); }
