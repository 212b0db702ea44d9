/*
 * Returns the hero skin screen as a placeholder scene made from its scene id.
 */
#include "heroes/HeroSkinScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* HeroSkinScene::scene() { return makePlaceholderScene(kSceneHeroSkin); }
