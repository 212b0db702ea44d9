#include "social/NoticeScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* NoticeScene::scene() { return makePlaceholderScene(kSceneNotice); }
