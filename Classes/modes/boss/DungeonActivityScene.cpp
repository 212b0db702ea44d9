/*
 * Creates a scene, tags it with the activity screen's id and adds the loaded pane when there is
 * one.
 */
#include "modes/boss/DungeonActivityScene.h"

#include "base/LoadCCB.h"
#include "modes/boss/DungeonActivity.h"
#include "runtime/SceneIds.h"

engine::Scene* DungeonActivityScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneDungeonActivity);
  if (engine::Node* pane = loadCCB(DungeonActivity::kLayout, "DungeonActivity", DungeonActivityBuilderLoader::loader()))
    scene->addChild(pane);
  return scene;
}
