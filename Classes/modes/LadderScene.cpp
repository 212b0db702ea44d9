/*
 * Makes the ladder screen as a placeholder scene under its own id.
 */
#include "modes/LadderScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* LadderScene::scene() { return makePlaceholderScene(kSceneLadder); }
