#include "shop/LuckyRollerScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* LuckyRollerScene::scene() {
  engine::Scene* scene = makePlaceholderScene(kSceneLuckyRoller);
  if (LuckyRollerScene* layer = create()) scene->addChild(layer);
  return scene;
}

LuckyRollerScene* LuckyRollerScene::create() { return engine::makeAutoreleased<LuckyRollerScene>(); }
