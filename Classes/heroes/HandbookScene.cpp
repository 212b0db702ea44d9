/*
 * Opens the hero handbook as a placeholder under its own id.
 */
#include "heroes/HandbookScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* HandbookScene::scene() { return makePlaceholderScene(kSceneHandbook); }
