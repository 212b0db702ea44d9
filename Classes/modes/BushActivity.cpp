/*
 * Passes this mode's scene id to the shared placeholder maker.
 */
#include "modes/BushActivity.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* BushActivity::scene() { return makePlaceholderScene(kSceneBushActivity); }
