/*
 * Delegates to makePlaceholderScene, so the scene carries kSceneMainMenu as its tag.
 */
#include "runtime/MainMenuScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* MainMenuScene::scene() { return makePlaceholderScene(kSceneMainMenu); }
