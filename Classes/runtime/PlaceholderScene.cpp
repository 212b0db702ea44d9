/*
 * Creates a scene without children and uses its tag to carry the id; a failed creation gives null.
 */
#include "runtime/PlaceholderScene.h"

engine::Scene* makePlaceholderScene(int sceneId) {
  engine::Scene* scene = engine::Scene::create();
  if (scene) scene->setTag(sceneId);
  return scene;
}
