/*
 * Gets its scene from the placeholder maker by this id.
 */
#include "modes/DungeonMapScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* DungeonMapScene::scene() { return makePlaceholderScene(kSceneDungeonMap); }
