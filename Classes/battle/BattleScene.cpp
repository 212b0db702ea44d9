#include "battle/BattleScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* BattleScene::scene() { return makePlaceholderScene(kSceneBattle); }
