#include "shop/FirstPayX3Scene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* FirstPayX3Scene::scene() { return makePlaceholderScene(kSceneFirstPayX3); }
