/*
 * Builds its scene through the placeholder maker from this id.
 */
#include "modes/DungeonBossScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* DungeonBossScene::scene() { return makePlaceholderScene(kSceneDungeonBoss); }
