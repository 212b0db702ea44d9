/*
 * Returns the hero overview screen as a placeholder scene made from its scene id.
 */
#include "heroes/HeroOverviewScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* HeroOverviewScene::scene() { return makePlaceholderScene(kSceneHeroOverview); }
