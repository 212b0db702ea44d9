#include "shop/TwistedFateScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* TwistedFateScene::scene() { return makePlaceholderScene(kSceneTwistedFate); }
