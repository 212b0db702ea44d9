/*
 * Puts a new formation layer into a placeholder scene carrying the formation id.
 */
#include "heroes/HeroFormationLayer.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* HeroFormationLayer::scene() {
  engine::Scene* scene = makePlaceholderScene(kSceneHeroFormation);
  // Without a layer the tagged scene is still returned.
  if (HeroFormationLayer* layer = create()) scene->addChild(layer);
  return scene;
}

HeroFormationLayer* HeroFormationLayer::create() { return engine::makeAutoreleased<HeroFormationLayer>(); }
