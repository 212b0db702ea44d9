/*
 * Makes the world map screen as a placeholder scene under its own id.
 */
#include "modes/WorldMapScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* WorldMapScene::scene() { return makePlaceholderScene(kSceneWorldMap); }
