/*
 * Opens the hero level-up screen as a placeholder under its id.
 */
#include "heroes/HeroLevelUpScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* HeroLevelUpScene::scene() { return makePlaceholderScene(kSceneHeroLevelUp); }
