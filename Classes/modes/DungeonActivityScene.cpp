/*
 * Delegates to the placeholder maker with the id of this activity.
 */
#include "modes/DungeonActivityScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* DungeonActivityScene::scene() { return makePlaceholderScene(kSceneDungeonActivity); }
