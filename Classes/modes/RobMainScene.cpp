/*
 * Makes the plunder screen as a placeholder scene under its own id.
 */
#include "modes/RobMainScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* RobMainScene::scene() { return makePlaceholderScene(kSceneRobMain); }
