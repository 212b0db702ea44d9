/*
 * Opens the hero handbook detail as a placeholder scene under its id.
 */
#include "heroes/HeroHandbookDetailLayer.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* HeroHandbookDetailLayer::scene() { return makePlaceholderScene(kSceneHeroHandbookDetail); }
