#include "heroes/HeroFormationLayer.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* HeroFormationLayer::scene() { return makePlaceholderScene(kSceneHeroFormation); }
