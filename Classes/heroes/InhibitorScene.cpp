/*
 * Returns the inhibitor screen as a placeholder scene made from its scene id.
 */
#include "heroes/InhibitorScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* InhibitorScene::scene() { return makePlaceholderScene(kSceneInhibitor); }
