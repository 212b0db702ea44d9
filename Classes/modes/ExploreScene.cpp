#include "modes/ExploreScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* ExploreScene::scene() { return makePlaceholderScene(kSceneExplore); }
