/*
 * Opens the equipment handbook detail as a placeholder under its own id.
 */
#include "heroes/EquipHandbookDetailLayer.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* EquipHandbookDetailLayer::scene() { return makePlaceholderScene(kSceneEquipHandbookDetail); }
