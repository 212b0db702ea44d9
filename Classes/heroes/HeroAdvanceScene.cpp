/*
 * Opens the hero advance screen as a placeholder under its id.
 */
#include "heroes/HeroAdvanceScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* HeroAdvanceScene::scene() { return makePlaceholderScene(kSceneHeroAdvance); }
