#include "social/ChatScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* ChatScene::scene() { return makePlaceholderScene(kSceneChat); }
