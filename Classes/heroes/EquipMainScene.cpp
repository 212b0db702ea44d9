/*
 * Opens the equipment screen as a placeholder under its own id.
 */
#include "heroes/EquipMainScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* EquipMainScene::scene() { return makePlaceholderScene(kSceneEquipMain); }
