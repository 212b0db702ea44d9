#include "shop/TaskActivity.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* TaskActivity::scene() { return makePlaceholderScene(kSceneTaskActivity); }
