/*
 * Opens the bag through the shared placeholder builder, choosing only the id.
 */
#include "heroes/BagScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* BagScene::scene() { return makePlaceholderScene(kSceneBag); }
